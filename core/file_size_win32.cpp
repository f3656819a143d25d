#include "core/file_size.h"

#include <sys/stat.h>

// The 64-bit call: the plain one fails for files past 2 GiB.
int64_t FileSizeNow(const char* path) {
    struct _stat64 status {};
    return _stat64(path, &status) == 0 ? int64_t(status.st_size) : -1;
}
