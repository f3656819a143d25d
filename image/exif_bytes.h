#pragma once
// The TIFF structure inside an EXIF block, read and written in its own byte order. Every
// reader checks Holds before it reads: the block comes from the picture's file.
#include <cstddef>
#include <cstdint>

#include "image/tiff_byte_order.h"
#include "image/tiff_types.h"

class TiffBytes {
public:
    TiffBytes(uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {
        const std::optional<TiffByteOrder> order = size >= 8 ? TiffHeaderOrder(bytes) : std::nullopt;
        valid_ = order.has_value();
        if (order) order_ = *order;
    }
    bool Valid() const { return valid_; }
    bool BigEndian() const { return order_.bigEndian; }
    const uint8_t* At(size_t at) const { return bytes_ + at; }
    bool Holds(size_t at, size_t count) const { return at <= size_ && count <= size_ - at; }
    uint32_t U16(size_t at) const { return order_.U16(bytes_ + at); }
    uint32_t U32(size_t at) const { return order_.U32(bytes_ + at); }
    void SetU16(size_t at, uint32_t value) {
        bytes_[at + (order_.bigEndian ? 0 : 1)] = uint8_t(value >> 8);
        bytes_[at + (order_.bigEndian ? 1 : 0)] = uint8_t(value);
    }
    void SetU32(size_t at, uint32_t value) {
        SetU16(at + (order_.bigEndian ? 0 : 2), value >> 16);
        SetU16(at + (order_.bigEndian ? 2 : 0), value & 0xFFFF);
    }

    // Calls visit(tag, entry offset) for each entry of the directory at offset that lies whole
    // inside the block.
    template <class Visit> void ForEachEntry(size_t directory, const Visit& visit) {
        if (!Holds(directory, 2)) return;
        const uint32_t count = U16(directory);
        if (!Holds(directory + 2, size_t(count) * 12)) return;
        for (uint32_t i = 0; i < count; ++i) {
            const size_t entry = directory + 2 + size_t(i) * 12;
            visit(uint16_t(U16(entry)), entry);
        }
    }

    // A single SHORT or LONG value set to value; a SHORT too small for it becomes a LONG.
    void SetNumber(size_t entry, uint32_t value) {
        const uint32_t type = U16(entry + 2);
        if (U32(entry + 4) != 1 || (type != tiffShort && type != tiffLong)) return;
        if (type == tiffShort && value <= 0xFFFF) {
            SetU16(entry + 8, value);
            SetU16(entry + 10, 0);
        } else {
            SetU16(entry + 2, tiffLong);
            SetU32(entry + 8, value);
        }
    }

private:
    uint8_t* bytes_;
    size_t size_;
    TiffByteOrder order_;
    bool valid_ = false;
};
