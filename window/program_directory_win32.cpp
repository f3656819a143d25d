#include <windows.h>

#include <cstring>

#include "core/wide_path_win32.h"
#include "window/program_directory.h"

int GetProgramDirectory(char* buffer, size_t capacity) {
    const ProgramDirectoryResult result = ParseProgramDirectory(Utf8FromWide(GetCommandLineW()).c_str(), capacity);
    if (result.failureText) {
        MessageBoxW(nullptr, WideText(result.failureText).c_str(), L"Error", MB_OK);
        return 0;
    }
    std::memcpy(buffer, result.directory.c_str(), result.directory.size() + 1);
    return 1;
}
