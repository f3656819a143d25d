#pragma once
// The resolution an EXIF block gives, read by the program so every platform reads the same.
#include <cstdint>
#include <vector>

// The XResolution and YResolution of the first directory of exif ("Exif\0\0" and a TIFF
// structure, or the structure alone) in dots per inch, from inches (ResolutionUnit 2, the
// default) or centimetres (3), as StatedDpi takes them; false where it gives none, not both,
// or in another unit.
bool ExifResolution(const std::vector<uint8_t>& exif, double& dpiX, double& dpiY);
