#include "image/decode_budget.h"

#include <limits>

namespace {

// Bytes a pixel of each sample kept by the decoders that hold the whole frame.
int64_t HeldBytesPerPixel(const DecodeShape& s) {
    const int64_t samples = int64_t(s.bands) * s.bytesPerSample;
    const std::string& f = s.formatName;
    if (f == "GIF") return 8; // the decoder's canvas and the frame, R, G, B, A whatever the palette
    if (f == "PNG") return s.interlaced ? samples : 0;
    if (f == "JPEG") return s.interlaced ? int64_t(s.bands) * 2 : 0; // a 16-bit coefficient a sample
    if (f == "WebP") return 4 + samples;                              // libwebp's ARGB frame, then ours
    if (f == "JPEG XL") return int64_t(s.bands) * 4 + samples;        // float planes, then the frame
    if (f == "HEIF" || f == "AVIF") return 2 * samples;               // decoded planes, then the frame
    return 0;
}

} // namespace

int64_t DecoderHoldBytes(const DecodeShape& shape) {
    constexpr int64_t largest = std::numeric_limits<int64_t>::max();
    constexpr int64_t longestSide = int64_t(1) << 31;
    if (shape.width <= 0 || shape.height <= 0) return 0;
    const int64_t perPixel = HeldBytesPerPixel(shape);
    if (perPixel == 0) return 0;
    if (shape.width > longestSide || shape.height > longestSide) return largest;
    const int64_t pixels = shape.width * shape.height;
    return pixels > largest / perPixel ? largest : pixels * perPixel;
}
