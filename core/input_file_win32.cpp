/*
 * Opens the name, then checks the mode of the open file itself. The caller's file and stamp are
 * set only after every check has passed; a refused file is closed before returning.
 */
#include "core/input_file.h"

#include <sys/stat.h>

#include <cerrno>

#include "core/named_file.h"

namespace {

// st_mtime counts whole seconds, so modified is in seconds here, not nanoseconds.
FileStamp StampOf(const struct _stat64& status) { return FileStamp{int64_t(status.st_size), int64_t(status.st_mtime)}; }

} // namespace

int32_t OpenRegularFile(const char* path, std::FILE*& file, FileStamp& stamp) {
    std::FILE* opened = OpenNamedFile(path, "rb");
    if (!opened) return errno;
    struct _stat64 status {};
    int32_t reason = 0;
    if (_fstat64(_fileno(opened), &status) != 0)
        reason = errno;
    else if (status.st_mode & _S_IFDIR)
        reason = int32_t(NotRegularFile::folder);
    else if (!(status.st_mode & _S_IFREG))
        reason = int32_t(status.st_mode & _S_IFCHR ? NotRegularFile::device : NotRegularFile::other);
    if (reason != 0) {
        // reason was taken from errno beforehand, since fclose may overwrite it.
        std::fclose(opened);
        return reason;
    }
    file = opened;
    stamp = StampOf(status);
    return 0;
}

bool StampOf(std::FILE* file, FileStamp& stamp) {
    struct _stat64 status {};
    // Asks the open file, not its name, so a rename in between does not matter.
    if (_fstat64(_fileno(file), &status) != 0) return false;
    stamp = StampOf(status);
    return true;
}
