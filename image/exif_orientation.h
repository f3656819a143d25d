#pragma once
// The orientation an EXIF block gives, read by the program for a decoder that gives none
// (Wine's WIC reads no EXIF of a JPEG or a PNG).
#include <cstdint>
#include <vector>

// The Orientation tag (a single SHORT) of the first directory of exif ("Exif\0\0" and a TIFF
// structure, or the structure alone): 1 to 8, or 0 where it gives none or one out of range.
int32_t ExifOrientation(const std::vector<uint8_t>& exif);
