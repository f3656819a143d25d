#pragma once
// The field types of a TIFF directory entry, as the files and EXIF blocks number them.
#include <cstdint>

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
