/*
 * Finds the orientation in a TIFF's first directory by checking the header, following its
 * directory offset and reading entries one at a time until the tag turns up. Every failure on the
 * way gives 1, the upright orientation, so callers need no error path. TiffOrientation wraps the
 * search to restore the file position that ReadAt moves.
 */
#include "image/tiff_orientation.h"

#include <cstdio>

namespace {

constexpr uint16_t orientationTag = 274;
constexpr uint16_t shortType = 3;
constexpr size_t entryBytes = 12;
// Offsets stay within a 32-bit long with the largest directory past them.
constexpr uint32_t lastDirectoryOffset = 0x7FF00000;

struct ByteOrder {
    bool bigEndian = false;
    uint32_t U16(const uint8_t* b) const {
        return bigEndian ? uint32_t(b[0]) << 8 | b[1] : uint32_t(b[1]) << 8 | b[0];
    }
    uint32_t U32(const uint8_t* b) const {
        return bigEndian ? U16(b) << 16 | U16(b + 2) : U16(b + 2) << 16 | U16(b);
    }
};

bool ReadAt(std::FILE* file, long offset, uint8_t* bytes, size_t count) {
    return offset >= 0 && std::fseek(file, offset, SEEK_SET) == 0 && std::fread(bytes, 1, count, file) == count;
}

int32_t OrientationFromStart(std::FILE* file) {
    uint8_t header[8];
    if (!ReadAt(file, 0, header, sizeof header)) return 1;
    ByteOrder order;
    if (header[0] == 'M' && header[1] == 'M')
        order.bigEndian = true;
    else if (header[0] != 'I' || header[1] != 'I')
        return 1;
    if (order.U16(header + 2) != 42) return 1;
    const uint32_t directory = order.U32(header + 4);
    uint8_t countBytes[2];
    // The offset is checked before the cast to long, which has only 32 bits on some platforms.
    if (directory > lastDirectoryOffset || !ReadAt(file, long(directory), countBytes, 2)) return 1;
    const uint32_t count = order.U16(countBytes);
    // Entries are read one by one: a declared count costs nothing past the file's end.
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t entry[entryBytes];
        if (!ReadAt(file, long(directory) + 2 + long(i * entryBytes), entry, entryBytes)) return 1;
        if (order.U16(entry) != orientationTag) continue;
        // A SHORT sits in the first two of the four value bytes in both byte orders, so U16 reads
        // it correctly for II and MM alike.
        const uint32_t value = order.U16(entry + 8);
        const bool valid = order.U16(entry + 2) == shortType && order.U32(entry + 4) == 1 && value >= 1 && value <= 8;
        // The first orientation entry decides, even when invalid; later duplicates are not looked
        // at.
        return valid ? int32_t(value) : 1;
    }
    return 1;
}

} // namespace

int32_t TiffOrientation(std::FILE* file) {
    const long position = std::ftell(file);
    const int32_t orientation = OrientationFromStart(file);
    std::fseek(file, position, SEEK_SET);
    return orientation;
}
