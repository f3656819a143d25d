#pragma once
// A BMP file's 24-bit rows read straight into their places on every core, where the system
// reads a file at an offset from many threads at once.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/progress_reporter.h"
#include "image/bmp_reader.h"

// Where the file's rows land: row r at destination row r + bottom, its pixels [first, last)
// at columns x + left.
struct RowPlacement {
    int32_t bottom, left, first, last;
};

// The rows of a regular file from firstRowAt, a row per read: one thread alone copies 192 MiB
// for a picture of 8192 x 8192. Rows are taken up to the file's last whole row, as the rows
// read in order are; where a read falls short of what the file's size promised, the rows from
// there on are cleared, so only rows before a failure stay. Nothing where the system has no
// such reads: the caller then reads the rows in order.
std::optional<Result> ReadTrueColourRows(const BmpFile& bmp, const char* path, uint32_t firstRowAt,
                                         size_t rowBytes, const RowPlacement& place, int32_t n,
                                         uint8_t* destination, ProgressReporter& reporter);
