#include "image/output_file.h"

#include <cerrno>

Result WriteOutputFile(const char* path, const std::function<bool(std::FILE*)>& write) {
    std::FILE* file = OpenForWriting(path);
    if (!file) return OutputOpenFailure(path, errno);
    const bool written = write(file);
    // Buffered bytes reach the disk only at the close, so a full disk may show only there.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) return Result(WriteError::writeFailed, path, 0, errno);
    return {};
}
