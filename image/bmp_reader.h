#pragma once
// Reading uncompressed BMP files (40-byte header; 1, 4, 8, 16, 24 or 32 bits).
#include <cstdint>
#include <cstdio>

struct BmpHeaderInfo {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitCount = 0;   // biBitCount, widened from unsigned 16 bits
    int32_t colorsUsed = 0; // biClrUsed
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t pixelOffset = 0; // bfOffBits
};

// Opens the file and checks its headers; on failure the message has been shown and no file
// is left open. On success the file is positioned right after the 54 header bytes.
std::FILE* OpenBmpFile(const char* path, BmpHeaderInfo& info);

// Reads the colour table and rows of a file opened by OpenBmpFile into destination, an
// N x N colour buffer (N = workspace.workSize, zero-filled by the caller), centred. Rows
// start after the colour table, or at pixelOffset when that lies further on (the bytes
// between are read and dropped). 1 on success, 0 after its message; rows placed before a
// failure stay. The caller closes the file.
int DecodeBmpPixels(std::FILE* file, const char* path, const BmpHeaderInfo& info,
                    uint8_t* destination);
