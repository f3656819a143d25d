#pragma once
// A file kept open after its load, so that rows can be read from it at any offset, from any
// thread at once, where they are used.
#include <cstddef>
#include <cstdint>
#include <cstdio>

class RowFile {
public:
    RowFile() = default;
    RowFile(RowFile&& other) noexcept : handle(other.handle), firstRowAt(other.firstRowAt) { other.handle = -1; }
    RowFile& operator=(RowFile&& other) noexcept;
    RowFile(const RowFile&) = delete;
    RowFile& operator=(const RowFile&) = delete;
    ~RowFile() { Close(); }

    // Keeps a file of its own on what file opens, rows starting at offset; false (and nothing
    // kept) where the system cannot, or reads no file this way.
    bool Keep(std::FILE* file, uint64_t offset);
    void Close();
    bool IsOpen() const { return handle != -1; }

    // bytes from offset past the first row into to; what the file no longer has reads as zeros.
    void Read(uint64_t offset, size_t bytes, uint8_t* to) const;

private:
    intptr_t handle = -1;
    uint64_t firstRowAt = 0;
};
