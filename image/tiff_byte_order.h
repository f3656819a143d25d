#pragma once
// The byte order a TIFF header names, "II" little-endian or "MM" big-endian, shared by the
// file's own directories and the TIFF structure inside an EXIF block.
#include <cstdint>
#include <optional>

struct TiffByteOrder {
    bool bigEndian = false;
    uint32_t U16(const uint8_t* b) const {
        return bigEndian ? uint32_t(b[0]) << 8 | b[1] : uint32_t(b[1]) << 8 | b[0];
    }
    uint32_t U32(const uint8_t* b) const {
        return bigEndian ? U16(b) << 16 | U16(b + 2) : U16(b + 2) << 16 | U16(b);
    }
};

// The order of a classic TIFF's first four bytes (its mark and 42); nothing for any other.
inline std::optional<TiffByteOrder> TiffHeaderOrder(const uint8_t* header) {
    TiffByteOrder order;
    if (header[0] == 'M' && header[1] == 'M')
        order.bigEndian = true;
    else if (header[0] != 'I' || header[1] != 'I')
        return std::nullopt;
    if (order.U16(header + 2) != 42) return std::nullopt;
    return order;
}
