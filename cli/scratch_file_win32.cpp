#include "cli/scratch_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

std::string NewScratchFile() {
    char folder[MAX_PATH + 1];
    char name[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    // GetTempFileName creates the file, under a name no other file has.
    if (length == 0 || length > MAX_PATH || GetTempFileNameA(folder, "lmv", 0, name) == 0) {
        errno = ENOENT;
        return {};
    }
    return name;
}

void UseBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}
