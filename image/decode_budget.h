#pragma once
// How much a decoder holds at once, from what a picture's header declares, and the budget a
// decode may not pass. Both platform decoders ask before decoding anything.
#include <cstdint>
#include <string>

// The largest work area (8192 x 8192: its brightness plane of floats and the target's and the
// rendered picture's B, G, R buffers): a decode never takes more than the work it feeds. A
// picture read for 16-bit output feeds 6 bytes a pixel more (Picture::targetDeep); the budget
// stays the 8-bit one, so the figure the refusal names holds for every read.
inline constexpr int64_t decodeBudgetBytes = int64_t(8192) * 8192 * (4 + 3 + 3);

struct DecodeShape {
    std::string formatName; // as PictureInfo::formatName: "PNG", "JPEG", "WebP", "JPEG XL", ...
    int64_t width = 0;
    int64_t height = 0;
    int32_t bands = 3;          // samples a pixel, alpha included
    int32_t bytesPerSample = 1; // 1, 2 or 4
    bool interlaced = false;    // an Adam7 PNG or a progressive JPEG: whole before the first row
};

// The bytes the decoder of shape's format holds at once beyond its strip of rows (0 for a
// decoder that hands rows over as it goes).
int64_t DecoderHoldBytes(const DecodeShape& shape);

inline bool OverDecodeBudget(const DecodeShape& shape) { return DecoderHoldBytes(shape) > decodeBudgetBytes; }
