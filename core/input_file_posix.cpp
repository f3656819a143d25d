/*
 * Opens the name once without blocking, then judges the open descriptor rather than the name, so
 * the file checked is the file read. A regular file's descriptor passes to a FILE; on a refusal it
 * is closed here.
 */
#include "core/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

NotRegularFile KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return NotRegularFile::folder;
    if (S_ISFIFO(mode)) return NotRegularFile::fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return NotRegularFile::device;
    if (S_ISSOCK(mode)) return NotRegularFile::socket;
    return NotRegularFile::other;
}

FileStamp StampOf(const struct stat& status) {
    // Whole nanoseconds: 5 s and 7 ns give 5000000007.
    return FileStamp{int64_t(status.st_size), int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

} // namespace

int32_t OpenRegularFile(const char* path, std::FILE*& file, FileStamp& stamp) {
    // O_NOCTTY keeps a terminal opened by name from becoming the process's controlling terminal.
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // errno values are positive and NotRegularFile's are negative, so one number carries either
    // without overlap.
    if (descriptor < 0) return errno;
    struct stat status {};
    int32_t reason = 0;
    if (fstat(descriptor, &status) != 0)
        reason = errno;
    else if (!S_ISREG(status.st_mode))
        reason = int32_t(KindOf(status.st_mode));
    // Reads of a regular file never wait; the flag is dropped all the same for the decoders.
    else if (fcntl(descriptor, F_SETFL, 0) != 0 || !(file = fdopen(descriptor, "rb")))
        reason = errno;
    if (reason == 0) {
        // The FILE owns the descriptor from here on; closing the FILE closes both.
        stamp = StampOf(status);
        return 0;
    }
    // No FILE was made on this path, so the descriptor is closed directly; reason already holds
    // errno, which close may change.
    close(descriptor);
    return reason;
}

bool StampOf(std::FILE* file, FileStamp& stamp) {
    struct stat status {};
    if (fstat(fileno(file), &status) != 0) return false;
    stamp = StampOf(status);
    return true;
}
