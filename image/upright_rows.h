#pragma once
// The rows of a save region as the files other than BMP store them: top row first, R, G, B.
#include <cstddef>
#include <cstdint>

#include "image/save_region.h"

// Row y from the top of rows into out (3 x width bytes).
inline void UprightRgbRow(const SaveRegion& rows, int32_t y, uint8_t* out) {
    const uint8_t* in = rows.firstRow + rows.stride * size_t(rows.height - 1 - y);
    for (int32_t x = 0; x < rows.width; ++x, in += 3, out += 3) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
    }
}
