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

// What shows a file was written to: its size and its modification time (nanoseconds, or
// seconds where the system keeps no finer time).
struct FileStamp {
    int64_t size = 0;
    int64_t modified = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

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
    int64_t Size() const { return stamp.size; }
    bool Rewind() const { return std::fseek(file, 0, SEEK_SET) == 0; }
    // Whether the file was written to (or cannot be asked) since it was opened, so what was
    // read from it may mix old and new bytes.
    bool ChangedSinceOpened() const;

    // The first bytes, read when opened: fewer for a shorter file.
    static constexpr size_t headCapacity = 128;
    const uint8_t* Head() const { return head; }
    size_t HeadBytes() const { return headBytes; }

private:
    friend Result OpenInputFile(const char* path, InputFile& input);
    std::FILE* file = nullptr;
    FileStamp stamp;
    uint8_t head[headCapacity] = {};
    size_t headBytes = 0;
};

// Opens path for reading as an input. Failure: ReadError::cannotOpen, its systemError as above.
Result OpenInputFile(const char* path, InputFile& input);

// The platform's part: opens path for reading without waiting (a FIFO waits for a writer) and
// takes it only as a regular file. 0 with file and stamp set, or cannotOpen's systemError.
int32_t OpenRegularFile(const char* path, std::FILE*& file, FileStamp& stamp);
// The open file's stamp now; false where the system cannot tell.
bool StampOf(std::FILE* file, FileStamp& stamp);
