/*
 * Finds the resolution a JPEG declares in one pass over its header. JFIF densities go straight to
 * the outputs, the EXIF answer is held aside, and the choice between them falls after the walk.
 */
#include "image/jpeg_resolution.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "image/exif_resolution.h"
#include "image/jpeg_header.h"
#include "image/stated_resolution.h"

namespace {

constexpr uint8_t app0 = 0xE0, app1 = 0xE1;

bool Starts(const std::vector<uint8_t>& payload, const char* signature, size_t length) {
    return payload.size() >= length && std::memcmp(payload.data(), signature, length) == 0;
}

// "JFIF\0", the version, the units (1: inches, 2: centimetres) and the two densities.
bool JfifResolution(const std::vector<uint8_t>& payload, double& dpiX, double& dpiY) {
    if (payload.size() < 12 || !Starts(payload, "JFIF", 5)) return false;
    const uint8_t units = payload[7];
    // Both densities are big-endian: bytes 0x01 0x2C give 300.
    const uint32_t x = uint32_t(payload[8]) << 8 | payload[9], y = uint32_t(payload[10]) << 8 | payload[11];
    return (units == 1 || units == 2) && StatedDpi(x, y, units == 2, dpiX, dpiY);
}

} // namespace

void JpegResolution(std::FILE* file, double& dpiX, double& dpiY) {
    bool fromJfif = false, exifSeen = false, fromExif = false;
    double exifX = 0.0, exifY = 0.0;
    dpiX = dpiY = 0.0;
    ForEachJpegSegment(file, [&](uint8_t marker, std::vector<uint8_t>& payload) {
        if (marker == app0 && !fromJfif) fromJfif = JfifResolution(payload, dpiX, dpiY);
        // Only the first EXIF block counts, as it is the one carried.
        if (marker == app1 && !exifSeen && Starts(payload, "Exif\0", 6)) {
            // Set before the block is parsed, so a first EXIF block without a usable resolution
            // still keeps later ones from being read.
            exifSeen = true;
            fromExif = ExifResolution(payload, exifX, exifY);
        }
        return true;
    });
    // A usable JFIF resolution wins even where the EXIF block came earlier in the file.
    if (fromJfif || !fromExif) return;
    dpiX = exifX;
    dpiY = exifY;
}
