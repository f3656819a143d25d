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

// The bytes of one upright row as the files store it.
inline size_t UprightRowBytes(const SaveRegion& rows) {
    return 3 * size_t(rows.width) * size_t(rows.bitsPerChannel / 8);
}

enum class SampleOrder { mostSignificantFirst, leastSignificantFirst };

// Row y from the top of rows into out (UprightRowBytes): bytes, or 16-bit samples stored in
// order.
inline void UprightRow(const SaveRegion& rows, int32_t y, uint8_t* out, SampleOrder order) {
    if (rows.bitsPerChannel == 8) return UprightRgbRow(rows, y, out);
    const auto* in = reinterpret_cast<const uint16_t*>(rows.firstRow + rows.stride * size_t(rows.height - 1 - y));
    const int high = order == SampleOrder::mostSignificantFirst ? 0 : 1;
    for (int32_t x = 0; x < rows.width; ++x, in += 3)
        for (int c = 0; c < 3; ++c, out += 2) {
            const uint16_t sample = in[2 - c];
            out[high] = uint8_t(sample >> 8);
            out[1 - high] = uint8_t(sample);
        }
}
