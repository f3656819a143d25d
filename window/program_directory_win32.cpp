/*
 * Feeds the process command line, converted to UTF-8, to the parser and either copies the
 * directory out or shows why there is none.
 */
#include <windows.h>

#include <cstring>

#include "core/wide_path_win32.h"
#include "window/program_directory.h"
#include "window/window_language.h"

int GetProgramDirectory(char* buffer, size_t capacity) {
    const ProgramDirectoryResult result = ParseProgramDirectory(Utf8FromWide(GetCommandLineW()).c_str(), capacity);
    if (result.failure) {
        MessageBoxW(nullptr, WideText(WindowTextOf(*result.failure, windowLanguage)).c_str(), L"Error", MB_OK);
        return 0;
    }
    // The extra byte is the terminating zero; the parser has already checked that both fit into
    // capacity.
    std::memcpy(buffer, result.directory.c_str(), result.directory.size() + 1);
    return 1;
}
