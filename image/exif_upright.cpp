/*
 * Rewrites the orientation and pixel sizes within the block's own bytes, so its length and the
 * offsets in it stay as they were. UprightExif edits its own copy of the block; it walks the first
 * directory before the EXIF one because the first holds the other's offset. ExifTiffStructure
 * hands out a separate copy of the structure alone.
 */
#include "image/exif_upright.h"

#include <cstring>

#include "image/exif_bytes.h"

namespace {

constexpr uint8_t exifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
constexpr uint16_t orientationTag = 0x0112;
constexpr uint16_t exifDirectoryTag = 0x8769;
constexpr uint16_t pixelWidthTag = 0xA002;
constexpr uint16_t pixelHeightTag = 0xA003;

bool HasExifHeader(const std::vector<uint8_t>& exif) {
    return exif.size() >= sizeof exifHeader && std::memcmp(exif.data(), exifHeader, sizeof exifHeader) == 0;
}

} // namespace

std::vector<uint8_t> UprightExif(std::vector<uint8_t> exif, uint32_t width, uint32_t height) {
    const size_t start = HasExifHeader(exif) ? sizeof exifHeader : 0;
    // Offsets in the structure count from its own first byte, so the view begins past the header.
    // It points into exif, which must not be resized while the view is in use.
    TiffBytes tiff(exif.data() + start, exif.size() - start);
    if (!tiff.Valid()) return exif;
    size_t exifDirectory = 0;
    tiff.ForEachEntry(tiff.U32(4), [&](uint16_t tag, size_t entry) {
        if (tag == orientationTag) tiff.SetNumber(entry, 1);
        if (tag == exifDirectoryTag) exifDirectory = tiff.U32(entry + 8);
    });
    // The first directory sits after the header: an offset below it is no directory.
    if (exifDirectory < 8) return exif;
    tiff.ForEachEntry(exifDirectory, [&](uint16_t tag, size_t entry) {
        if (tag == pixelWidthTag) tiff.SetNumber(entry, width);
        if (tag == pixelHeightTag) tiff.SetNumber(entry, height);
    });
    return exif;
}

std::vector<uint8_t> ExifTiffStructure(const std::vector<uint8_t>& exif) {
    const size_t start = HasExifHeader(exif) ? sizeof exifHeader : 0;
    return std::vector<uint8_t>(exif.begin() + std::ptrdiff_t(start), exif.end());
}
