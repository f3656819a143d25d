#include "core/row_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

bool RowFile::Keep(std::FILE* file, uint64_t offset) {
    Close();
    const int kept = fcntl(fileno(file), F_DUPFD_CLOEXEC, 0);
    if (kept < 0) return false;
    handle = kept;
    firstRowAt = offset;
    return true;
}

void RowFile::Close() {
    if (handle != -1) close(int(handle));
    handle = -1;
}

void RowFile::Read(uint64_t offset, size_t bytes, uint8_t* to) const {
    size_t done = 0;
    while (done < bytes) {
        const ssize_t got = pread(int(handle), to + done, bytes - done, off_t(firstRowAt + offset + done));
        if (got <= 0) break;
        done += size_t(got);
    }
    std::memset(to + done, 0, bytes - done);
}
