#pragma once
// A file a load reads, opened once by the program and read only through that opening: the
// look at its first bytes, the program's own BMP reader and the platform's decoder all read
// this one file, so the file looked at is the file decoded, and no library ever
// parses its name. Only a regular file is taken, refused before a byte is read: a FIFO would
// wait for a writer, a device such as /dev/zero would never end.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/results.h"

// What ReadError::cannotOpen's systemError says: the errno where the open failed, one of these
// where the file opened but is not a regular file, 0 where not known.
enum class NotRegularFile : int32_t { folder = -1, fifo = -2, device = -3, socket = -4, other = -5 };

class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() { Close(); }
    void Close();

    bool IsOpen() const { return file != nullptr; }
    // Positioned at the start when opened; a reader that moves it puts it back (Rewind).
    std::FILE* File() const { return file; }
    int Descriptor() const { return fileno(file); }
    int64_t Size() const { return size; }
    bool Rewind() const { return std::fseek(file, 0, SEEK_SET) == 0; }

    // The first bytes, read when opened: fewer for a shorter file.
    static constexpr size_t headCapacity = 128;
    const uint8_t* Head() const { return head; }
    size_t HeadBytes() const { return headBytes; }

private:
    friend Result OpenInputFile(const char* path, InputFile& input);
    std::FILE* file = nullptr;
    int64_t size = 0;
    uint8_t head[headCapacity] = {};
    size_t headBytes = 0;
};

// Opens path for reading as an input. Failure: ReadError::cannotOpen, its systemError as above.
Result OpenInputFile(const char* path, InputFile& input);

// The platform's part: opens path for reading without waiting (a FIFO waits for a writer) and
// takes it only as a regular file. 0 with file and size set, or cannotOpen's systemError.
int32_t OpenRegularFile(const char* path, std::FILE*& file, int64_t& size);
