#pragma once
// Reading uncompressed BMP files (40-byte header; 1, 4, 8, 16, 24 or 32 bits).
#include <cstdint>
#include <cstdio>

#include "core/input_file.h"
#include "core/progress_reporter.h"

struct BmpHeaderInfo {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitCount = 0;   // biBitCount, widened from unsigned 16 bits
    int32_t colorsUsed = 0; // biClrUsed
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t pixelOffset = 0; // bfOffBits
};

// An input file read as a BMP, its headers checked, positioned after the 54 header bytes. The
// input stays its opener's; Close only lets go of it.
struct BmpFile {
    void Close() { file = nullptr; }
    bool IsOpen() const { return file != nullptr; }

    BmpHeaderInfo info;
    std::FILE* file = nullptr;
    int64_t size = 0; // bytes
};

// Reads the input's headers from its start; it stays open for the BMP either way.
Result OpenBmpFile(const InputFile& input, const char* path, BmpFile& bmp, ProgressReporter& reporter);

// Where the file's rows are an n x n colour buffer byte for byte (24 bits, n x n, every row
// within the file), the offset of its first row; -1 otherwise.
int64_t RowsInPlaceAt(const BmpFile& bmp, int32_t n);

// Reads the colour table and rows into destination, an n x n colour buffer (zero-filled by
// the caller), centred. Rows start at pixelOffset when that lies beyond the colour table and
// the rows fit between it and the file's end; otherwise right after the colour table. Rows
// placed before a failure stay. The file stays open.
Result DecodeBmpPixels(BmpFile& bmp, const char* path, int32_t n, uint8_t* destination,
                       ProgressReporter& reporter);
