#include "image/encode_budget.h"

namespace {

// Bytes a pixel, measured with /usr/bin/time -v on 4096 x 4096 and 8192 x 8192 pictures
// (the larger figure of the two): libjxl takes the whole frame as float planes and more,
// x265 and aom their reference pictures and look-ahead, libwebp its whole ARGB frame.
int64_t HeldBytesPerPixel(PictureFormat format, bool lossless) {
    switch (format) {
    case PictureFormat::jxl: return lossless ? 68 : 44;
    case PictureFormat::avif: return 35;
    case PictureFormat::heic: return 27;
    case PictureFormat::webp: return lossless ? 31 : 7;
    case PictureFormat::bmp:
    case PictureFormat::png:
    case PictureFormat::jpeg:
    case PictureFormat::tiff: break;
    }
    return 0;
}

} // namespace

int64_t EncoderHoldBytes(PictureFormat format, bool lossless, int64_t width, int64_t height) {
    if (width <= 0 || height <= 0) return 0;
    // Saved rows are at most 8192 on a side: no product here can overflow.
    return width * height * HeldBytesPerPixel(format, lossless);
}
