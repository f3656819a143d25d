#pragma once
// One entry of a TIFF directory as the program's TIFF writer lays it out, little-endian.
#include <cstdint>
#include <vector>

#include "image/tiff_types.h"

struct TiffField {
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    std::vector<uint8_t> value;        // the value's bytes, placed in the entry when they fit in four
    std::vector<TiffField> directory; // for a pointer to a directory of its own: its entries
};
