/*
 * stat follows links, so a link gives its target's size.
 */
#include "core/file_size.h"

#include <sys/stat.h>

int64_t FileSizeNow(const char* path) {
    struct stat status {};
    return stat(path, &status) == 0 ? int64_t(status.st_size) : -1;
}
