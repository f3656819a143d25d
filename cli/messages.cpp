#include "cli/messages.h"

#include <cstdio>
#include <system_error>
#include <unistd.h>

#include "cli/cp932.h"

std::string PathToUtf8(const std::string& path) {
#ifdef _WIN32
    return Cp932ToUtf8(path);
#else
    return path;
#endif
}

void PrintErrorLine(const std::string& utf8) {
    std::fprintf(stderr, "lumivert-cli: %s\n", utf8.c_str());
    std::fflush(stderr);
}

bool StandardErrorIsTerminal() { return isatty(fileno(stderr)); }

std::string SystemReason(int error) { return std::generic_category().message(error); }
