// lumivert-cli.exe: the arguments come as UTF-16, so a name outside the ANSI code page stays
// intact, and go on as UTF-8.
#include <string>
#include <vector>

#include "cli/program.h"
#include "core/wide_path_win32.h"

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(Utf8FromWide(argv[i]));
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    pointers.push_back(nullptr);
    return RunProgram(argc, pointers.data());
}
