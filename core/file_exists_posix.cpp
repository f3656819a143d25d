#include "core/file_exists.h"

#include <fcntl.h>
#include <unistd.h>

bool FileExists(const char* path) {
    // Without waiting: an open of a FIFO for reading would wait for a writer.
    const int file = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return false;
    close(file);
    return true;
}
