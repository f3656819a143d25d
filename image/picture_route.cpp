#include "image/picture_route.h"

#include <cstring>

#include "core/little_endian.h"

namespace {

constexpr size_t fileHeaderBytes = 14;

// Information headers other programs write by default: OS/2 (12), the Adobe variants (52,
// 56), version 4 (108) and version 5 (124).
bool VariantHeaderSize(uint32_t size) {
    return size == 12 || size == 52 || size == 56 || size == 108 || size == 124;
}

// RLE8, RLE4, bit fields, alpha bit fields.
bool VariantCompression(uint32_t compression) {
    return compression == 1 || compression == 2 || compression == 3 || compression == 6;
}

} // namespace

PictureRoute RoutePicture(const uint8_t* head, size_t bytes) {
    uint8_t header[fileHeaderBytes + 40] = {};
    const size_t got = bytes < sizeof header ? bytes : sizeof header;
    if (got > 0) std::memcpy(header, head, got);

    if (got < 2 || header[0] != 'B' || header[1] != 'M') return PictureRoute::platform;
    if (got < fileHeaderBytes + 4) return PictureRoute::ownBmp;
    const uint32_t infoSize = ReadU32(header + fileHeaderBytes);
    if (VariantHeaderSize(infoSize)) return PictureRoute::bmpVariant;
    if (infoSize != 40 || got < sizeof header) return PictureRoute::ownBmp;
    const int32_t height = ReadI32(header + fileHeaderBytes + 8);
    const uint32_t compression = ReadU32(header + fileHeaderBytes + 16);
    if (height < 0 || VariantCompression(compression)) return PictureRoute::bmpVariant;
    return PictureRoute::ownBmp;
}
