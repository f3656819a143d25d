#include <windows.h>

#include <cstring>

#include "window/program_directory.h"

int GetProgramDirectory(char* buffer, size_t capacity) {
    const ProgramDirectoryResult result = ParseProgramDirectory(GetCommandLineA(), capacity);
    if (result.failureText) {
        MessageBoxA(nullptr, result.failureText, "Error", MB_OK);
        return 0;
    }
    std::memcpy(buffer, result.directory.c_str(), result.directory.size() + 1);
    return 1;
}
