#include "image/output_file.h"

#include <cerrno>

#include "core/named_file.h"

#ifdef __unix__
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// path opened to be written from its start. An empty file is left as it is: on ext4 cutting
// a file to nothing marks it to be sent to disk at its close, which held the close of a
// fresh 192 MiB temporary for about 70 ms; the command line's temporaries are empty.
std::FILE* OpenForWriting(const char* path) {
#ifdef __unix__
    const int descriptor = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) return nullptr;
    struct stat status {};
    const bool emptied = fstat(descriptor, &status) == 0 &&
                         (!S_ISREG(status.st_mode) || status.st_size == 0 || ftruncate(descriptor, 0) == 0);
    std::FILE* file = emptied ? fdopen(descriptor, "wb") : nullptr;
    if (!file) close(descriptor);
    return file;
#else
    return OpenNamedFile(path, "wb");
#endif
}

Result WriteOutputFile(const char* path, const std::function<bool(std::FILE*)>& write) {
    std::FILE* file = OpenForWriting(path);
    if (!file) return OutputOpenFailure(path, errno);
    const bool written = write(file);
    // Buffered bytes reach the disk only at the close, so a full disk may show only there.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) return Result(WriteError::writeFailed, path, 0, errno);
    return {};
}
