#pragma once
// How much an encoder holds at once for a picture of width x height, and the budget a save
// may not pass: that of a decode, so a save of the largest work area's rows stays within
// about twice what the work area takes.
#include <cstdint>

#include "image/decode_budget.h"
#include "image/picture_format.h"

// 0 for a writer that takes rows as they come (BMP, PNG, JPEG, TIFF).
int64_t EncoderHoldBytes(PictureFormat format, bool lossless, int64_t width, int64_t height);

inline bool OverEncodeBudget(PictureFormat format, bool lossless, int64_t width, int64_t height) {
    return EncoderHoldBytes(format, lossless, width, height) > decodeBudgetBytes;
}
