#include "image/png_resolution.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

uint32_t BigEndian32(const uint8_t* b) {
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
}

bool ResolutionChunkFromStart(std::FILE* file) {
    constexpr uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t head[sizeof signature];
    if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(head, 1, sizeof head, file) != sizeof head ||
        std::memcmp(head, signature, sizeof signature) != 0)
        return false;
    // pHYs must come before the first IDAT; a chunk's length is below 2^31.
    uint8_t chunk[8];
    while (std::fread(chunk, 1, sizeof chunk, file) == sizeof chunk) {
        const uint32_t length = BigEndian32(chunk);
        if (length > 0x7FFFFFFF || std::memcmp(chunk + 4, "IDAT", 4) == 0 || std::memcmp(chunk + 4, "IEND", 4) == 0)
            return false;
        if (std::memcmp(chunk + 4, "pHYs", 4) == 0) {
            uint8_t data[9];
            return length == sizeof data && std::fread(data, 1, sizeof data, file) == sizeof data &&
                   data[8] == 1 && BigEndian32(data) > 0 && BigEndian32(data + 4) > 0;
        }
        if (std::fseek(file, long(length) + 4, SEEK_CUR) != 0) return false;
    }
    return false;
}

} // namespace

bool PngDeclaresResolution(std::FILE* file) {
    const bool declared = ResolutionChunkFromStart(file);
    std::fseek(file, 0, SEEK_SET);
    return declared;
}
