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

constexpr uint32_t bitFields = 3, alphaBitFields = 6;

bool Contiguous(uint32_t mask) {
    const uint32_t lowest = mask & (~mask + 1);
    return ((mask + lowest) & mask) == 0;
}

// The red, green and blue masks (and the alpha mask where one is stored), all of them right
// after the 40 bytes every header with bit fields starts with. Each colour mask must be one
// run of bits within a 16- or 32-bit pixel, none overlapping another. Masks cut off and other
// depths are left to the decoder.
bool MasksDescribeNoPixel(const uint8_t* header, size_t got, uint32_t infoSize, uint32_t compression) {
    const uint32_t bitCount = ReadU16(header + fileHeaderBytes + 14);
    const size_t maskCount = compression == alphaBitFields || infoSize >= 56 ? 4 : 3;
    const size_t masksAt = fileHeaderBytes + 40;
    if (got < masksAt + 4 * maskCount || (bitCount != 16 && bitCount != 32)) return false;
    const uint64_t pixelBits = (uint64_t(1) << bitCount) - 1;
    uint32_t seen = 0;
    for (size_t i = 0; i < maskCount; ++i) {
        const uint32_t mask = ReadU32(header + masksAt + 4 * i);
        const bool colour = i < 3;
        if (mask == 0 && !colour) continue;
        if (mask == 0 || mask > pixelBits || !Contiguous(mask) || (mask & seen) != 0) return true;
        seen |= mask;
    }
    return false;
}

} // namespace

PictureRoute RoutePicture(const uint8_t* head, size_t bytes) {
    // The file header, a 40-byte information header and four masks.
    uint8_t header[fileHeaderBytes + 40 + 16] = {};
    const size_t got = bytes < sizeof header ? bytes : sizeof header;
    if (got > 0) std::memcpy(header, head, got);

    if (got < 2 || header[0] != 'B' || header[1] != 'M') return PictureRoute::platform;
    if (got < fileHeaderBytes + 4) return PictureRoute::ownBmp;
    const uint32_t infoSize = ReadU32(header + fileHeaderBytes);
    const bool variantHeader = VariantHeaderSize(infoSize);
    if (infoSize == 12) return PictureRoute::bmpVariant; // OS/2: no compression field
    if ((!variantHeader && infoSize != 40) || got < fileHeaderBytes + 40)
        return variantHeader ? PictureRoute::bmpVariant : PictureRoute::ownBmp;
    const int32_t height = ReadI32(header + fileHeaderBytes + 8);
    const uint32_t compression = ReadU32(header + fileHeaderBytes + 16);
    if ((compression == bitFields || compression == alphaBitFields) &&
        MasksDescribeNoPixel(header, got, infoSize, compression))
        return PictureRoute::damagedBitFields;
    if (variantHeader || height < 0 || VariantCompression(compression)) return PictureRoute::bmpVariant;
    return PictureRoute::ownBmp;
}
