/*
 * Moves, closes and checks the kept file; one object owns the stream, and a moved-from one is left
 * closed.
 */
#include "core/row_file.h"

#include <utility>

RowFile::RowFile(RowFile&& other) noexcept
    : file(std::exchange(other.file, nullptr)), stamp(other.stamp), firstRowAt(other.firstRowAt) {}

RowFile& RowFile::operator=(RowFile&& other) noexcept {
    if (this != &other) {
        Close();
        file = std::exchange(other.file, nullptr);
        stamp = other.stamp;
        firstRowAt = other.firstRowAt;
    }
    return *this;
}

void RowFile::Close() {
    if (file) std::fclose(file);
    file = nullptr;
}

// With no file kept the answer is false; a stamp that cannot be taken counts as changed.
bool RowFile::ChangedSinceKept() const {
    FileStamp now;
    return file && (!StampOf(file, now) || now != stamp);
}
