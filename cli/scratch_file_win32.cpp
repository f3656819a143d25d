/*
 * Makes scratch files with Win32 calls and translates their failures into errno, which the callers
 * read.
 */
#include "cli/scratch_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "cli/scratch_file_calls.h"
#include "core/wide_path_win32.h"

std::string ScratchFolder() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    // On success the length leaves out the final null, so at most MAX_PATH fits; a larger value is
    // the size the buffer would have needed, and folder holds no path.
    if (length == 0 || length > MAX_PATH) {
        errno = ENOENT;
        return {};
    }
    return Utf8FromWide(std::wstring_view(folder, length));
}

bool CreateNewFile(const std::string& path) {
    const HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // EEXIST makes NewScratchFile try its next number; either other value ends its search.
        errno = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? EEXIST
                : error == ERROR_PATH_NOT_FOUND                              ? ENOENT
                                                                             : EACCES;
        return false;
    }
    CloseHandle(file);
    return true;
}

void UseBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}
