#include "core/file_size.h"

#include <sys/stat.h>

#include "core/wide_path_win32.h"

// The 64-bit call: the plain one fails for files past 2 GiB.
int64_t FileSizeNow(const char* path) {
    struct _stat64 status {};
    return _wstat64(WidePath(path).c_str(), &status) == 0 ? int64_t(status.st_size) : -1;
}
