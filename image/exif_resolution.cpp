/*
 * Gathers both resolutions and their unit in one walk over the first directory, then leaves the
 * verdict and the conversion to StatedDpi. The entries may come in any order, since nothing is
 * converted until the walk ends.
 */
#include "image/exif_resolution.h"

#include "image/exif_bytes.h"
#include "image/exif_upright.h"
#include "image/stated_resolution.h"
#include "image/tiff_types.h"

namespace {

constexpr uint16_t xResolutionTag = 0x011A;
constexpr uint16_t yResolutionTag = 0x011B;
constexpr uint16_t resolutionUnitTag = 0x0128;
constexpr uint32_t inches = 2, centimetres = 3;

// A single RATIONAL's value where it lies inside the block; 0 otherwise or over 0.
double Rational(const TiffBytes& tiff, size_t entry) {
    if (tiff.U32(entry + 4) != 1 || tiff.U16(entry + 2) != tiffRational) return 0.0;
    const size_t at = tiff.U32(entry + 8);
    // Eight bytes do not fit the entry's four-byte value field, so that field holds an offset to
    // numerator and denominator: 720000 over 10000 gives 72.
    if (!tiff.Holds(at, 8) || tiff.U32(at + 4) == 0) return 0.0;
    return double(tiff.U32(at)) / double(tiff.U32(at + 4));
}

} // namespace

bool ExifResolution(const std::vector<uint8_t>& exif, double& dpiX, double& dpiY) {
    std::vector<uint8_t> structure = ExifTiffStructure(exif);
    TiffBytes tiff(structure.data(), structure.size());
    if (!tiff.Valid()) return false;
    double x = 0.0, y = 0.0;
    // Stays at inches when the directory has no usable unit entry.
    uint32_t unit = inches;
    tiff.ForEachEntry(tiff.U32(4), [&](uint16_t tag, size_t entry) {
        if (tag == xResolutionTag) x = Rational(tiff, entry);
        if (tag == yResolutionTag) y = Rational(tiff, entry);
        if (tag == resolutionUnitTag && tiff.U32(entry + 4) == 1 && tiff.U16(entry + 2) == tiffShort)
            unit = tiff.U16(entry + 8);
    });
    return (unit == inches || unit == centimetres) && StatedDpi(x, y, unit == centimetres, dpiX, dpiY);
}
