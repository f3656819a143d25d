/*
 * Looks the orientation up in a copy of the block's TIFF structure, walking only the first
 * directory, whose offset stands at byte 4.
 */
#include "image/exif_orientation.h"

#include "image/exif_bytes.h"
#include "image/exif_upright.h"
#include "image/tiff_types.h"

namespace {

constexpr uint16_t orientationTag = 0x0112;

} // namespace

int32_t ExifOrientation(const std::vector<uint8_t>& exif) {
    std::vector<uint8_t> structure = ExifTiffStructure(exif);
    TiffBytes tiff(structure.data(), structure.size());
    if (!tiff.Valid()) return 0;
    int32_t orientation = 0;
    tiff.ForEachEntry(tiff.U32(4), [&](uint16_t tag, size_t entry) {
        if (tag != orientationTag || tiff.U16(entry + 2) != tiffShort || tiff.U32(entry + 4) != 1) return;
        const uint32_t value = tiff.U16(entry + 8);
        // Where the tag is repeated the last single SHORT wins, even when its value is out of
        // range and gives 0.
        orientation = value >= 1 && value <= 8 ? int32_t(value) : 0;
    });
    return orientation;
}
