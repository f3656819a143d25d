/*
 * Walks a PNG's chunks ahead of the image data, handing each type and length to a callback while
 * the file stands at that chunk's data. PngChunksWithinFile uses the walk to compare lengths with
 * the file's size; ReadCheckedChunk expects that same position and loads one chunk with its CRC.
 * They share the file's position, which ForEachHeaderChunk puts back to the start.
 */
#include "image/png_chunks.h"

#include <zlib.h>

#include <cstring>
#include <new>

uint32_t PngU32(const uint8_t* b) {
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
}

namespace {

bool WalkFromStart(std::FILE* file, const std::function<bool(const uint8_t*, uint32_t)>& visit) {
    constexpr uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t head[sizeof signature];
    if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(head, 1, sizeof head, file) != sizeof head ||
        std::memcmp(head, signature, sizeof signature) != 0)
        return false;
    // A chunk's length is below 2^31.
    uint8_t chunk[8];
    while (std::fread(chunk, 1, sizeof chunk, file) == sizeof chunk) {
        const uint32_t length = PngU32(chunk);
        if (length > 0x7FFFFFFF || std::memcmp(chunk + 4, "IDAT", 4) == 0 || std::memcmp(chunk + 4, "IEND", 4) == 0)
            return true;
        const long data = std::ftell(file);
        // A visit returning false only ends the walk; the result stays true, as it tells whether
        // the file is a PNG.
        if (data < 0 || !visit(chunk + 4, length)) return true;
        // The data and the CRC, from the data's start whatever the visit read.
        if (std::fseek(file, data, SEEK_SET) != 0 || std::fseek(file, long(length) + 4, SEEK_CUR) != 0) return true;
    }
    return true;
}

} // namespace

bool ForEachHeaderChunk(std::FILE* file, const std::function<bool(const uint8_t* type, uint32_t length)>& visit) {
    const bool png = WalkFromStart(file, visit);
    std::fseek(file, 0, SEEK_SET);
    return png;
}

// A seek past the end can succeed, so the walk alone would not notice a cut-off chunk. In a
// 100-byte file with data starting at 41, 59 bytes remain: a length of 55 fits with its 4-byte
// CRC, 56 does not.
bool PngChunksWithinFile(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return true;
    const long size = std::ftell(file);
    bool within = true;
    ForEachHeaderChunk(file, [&](const uint8_t*, uint32_t length) {
        const long data = std::ftell(file);
        within = data >= 0 && size >= data && uint64_t(length) + 4 <= uint64_t(size - data);
        return within;
    });
    return within;
}

// Use data only after true: a CRC that does not match leaves it filled.
bool ReadCheckedChunk(std::FILE* file, const uint8_t* type, uint32_t length, uint32_t limit,
                      std::vector<uint8_t>& data) {
    if (length > limit) return false;
    uint8_t crc[4];
    try {
        data.resize(length);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (std::fread(data.data(), 1, length, file) != length || std::fread(crc, 1, sizeof crc, file) != sizeof crc)
        return false;
    uLong computed = crc32(0, type, 4);
    // zlib's crc32 returns its starting value for a null buffer, which an empty vector may give,
    // and the type's share would be lost.
    if (length) computed = crc32(computed, data.data(), uInt(length));
    return uint32_t(computed) == PngU32(crc);
}
