#pragma once
// An EXIF block's fields as a TIFF output carries them in its own first directory.
#include <cstdint>
#include <vector>

#include "image/tiff_field.h"

// exif: "Exif\0\0" and a TIFF structure, or the structure alone. Gives what the block's first
// directory says of the picture's making (camera, date, artist, copyright and the like; not its
// orientation, the output being upright) and its EXIF and GPS directories as pointer fields
// holding their entries, little-endian, without those EXIF keeps for compressed pictures (the
// pixel sizes among them). Entries this cannot follow (an unknown type, a
// value outside the block) are left out; nothing outside the block is read, and no more bytes
// are copied than the block holds. Empty for a block that is not one.
std::vector<TiffField> ExifFields(const std::vector<uint8_t>& exif);
