#pragma once
// One entry of a TIFF directory as the program's TIFF writer lays it out, little-endian.
#include <cstdint>
#include <vector>

enum TiffType : uint16_t {
    tiffByte = 1,
    tiffAscii = 2,
    tiffShort = 3,
    tiffLong = 4,
    tiffRational = 5,
    tiffUndefined = 7,
    tiffDouble = 12,
    tiffDirectory = 13,
};

struct TiffField {
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    std::vector<uint8_t> value;        // the value's bytes, placed in the entry when they fit in four
    std::vector<TiffField> directory; // for a pointer to a directory of its own: its entries
};
