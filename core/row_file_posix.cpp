/*
 * Keeps a duplicate of the input's descriptor, so the rows stay readable after the input closes
 * its own.
 */
#include "core/row_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

bool RowFile::Keep(const InputFile& input, uint64_t offset) {
    Close();
    if (input.ChangedSinceOpened()) return false;
    const int kept = fcntl(input.Descriptor(), F_DUPFD_CLOEXEC, 0);
    if (kept < 0) return false;
    file = fdopen(kept, "rb");
    if (!file) {
        // Without a stream, nothing else would close the duplicate.
        close(kept);
        return false;
    }
    if (!StampOf(file, stamp)) {
        Close();
        return false;
    }
    firstRowAt = offset;
    return true;
}

void RowFile::Read(uint64_t offset, size_t bytes, uint8_t* to) const {
    size_t done = 0;
    while (done < bytes) {
        // pread does not move the file position, so threads do not disturb each other. After 40 of
        // 100 bytes, the next call asks for 60.
        const ssize_t got = pread(fileno(file), to + done, bytes - done, off_t(firstRowAt + offset + done));
        if (got <= 0) break;
        done += size_t(got);
    }
    std::memset(to + done, 0, bytes - done);
}
