/*
 * Widens the names for the C library's wide calls, whose narrow forms would read them in the
 * process's code page.
 */
#include "core/named_file.h"

#include "core/wide_path_win32.h"

std::FILE* OpenNamedFile(const char* path, const char* mode) {
    // The mode is widened char by char, which is enough for ASCII such as rb.
    return _wfopen(WidePath(path).c_str(), std::wstring(mode, mode + std::char_traits<char>::length(mode)).c_str());
}

int RemoveNamedFile(const char* path) { return _wremove(WidePath(path).c_str()); }
