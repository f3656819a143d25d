#pragma once
// An input file kept open after its load, so that rows can be read from it at any offset,
// from any thread at once, where they are used.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/input_file.h"

class RowFile {
public:
    RowFile() = default;
    RowFile(RowFile&& other) noexcept;
    RowFile& operator=(RowFile&& other) noexcept;
    RowFile(const RowFile&) = delete;
    RowFile& operator=(const RowFile&) = delete;
    ~RowFile() { Close(); }

    // Keeps a file of its own on what input opened, rows starting at offset; false (and
    // nothing kept) where the system cannot, reads no file this way, or input has changed.
    bool Keep(const InputFile& input, uint64_t offset);
    void Close();
    bool IsOpen() const { return file != nullptr; }

    // bytes from offset past the first row into to; what the file no longer has reads as zeros.
    void Read(uint64_t offset, size_t bytes, uint8_t* to) const;
    // Whether the file was written to (or cannot be asked) since it was kept, so that rows
    // read from it may mix old and new bytes.
    bool ChangedSinceKept() const;

private:
    std::FILE* file = nullptr;
    FileStamp stamp;
    uint64_t firstRowAt = 0;
};
