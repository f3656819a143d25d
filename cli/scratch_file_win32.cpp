#include "cli/scratch_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "core/wide_path_win32.h"

std::string NewScratchFile() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    // GetTempFileName creates the file, under a name no other file has.
    if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"lmv", 0, name) == 0) {
        errno = ENOENT;
        return {};
    }
    return Utf8FromWide(name);
}

void UseBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}
