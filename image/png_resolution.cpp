/*
 * Walks the chunks ahead of the image data to the first pHYs, which alone settles the answer: nine
 * bytes, unit 1 and a nonzero count on both axes.
 */
#include "image/png_resolution.h"

#include <cstdint>
#include <cstring>

#include "image/png_chunks.h"

bool PngDeclaresResolution(std::FILE* file) {
    bool declared = false;
    // pHYs must come before the first IDAT.
    ForEachHeaderChunk(file, [&](const uint8_t* type, uint32_t length) {
        if (std::memcmp(type, "pHYs", 4) != 0) return true;
        uint8_t data[9];
        declared = length == sizeof data && std::fread(data, 1, sizeof data, file) == sizeof data && data[8] == 1 &&
                   PngU32(data) > 0 && PngU32(data + 4) > 0;
        return false;
    });
    return declared;
}
