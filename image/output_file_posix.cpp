#include "image/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// An empty file is left as it is: on ext4 cutting a file to nothing marks it to be sent to
// disk at its close, which held the close of a fresh 192 MiB temporary for about 70 ms; the
// command line's temporaries are empty.
std::FILE* OpenForWriting(const char* path) {
    const int descriptor = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) return nullptr;
    struct stat status {};
    const bool emptied = fstat(descriptor, &status) == 0 &&
                         (!S_ISREG(status.st_mode) || status.st_size == 0 || ftruncate(descriptor, 0) == 0);
    std::FILE* file = emptied ? fdopen(descriptor, "wb") : nullptr;
    if (!file) close(descriptor);
    return file;
}
