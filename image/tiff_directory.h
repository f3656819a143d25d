#pragma once
// The fields of a TIFF's first directory the program decides by, read with a bounded number
// of bytes whatever the directory declares.
#include <cstdint>
#include <cstdio>

#include "image/picture_metadata.h"

struct TiffDirectory {
    int32_t orientation = 1; // 1 to 8; 1 where the tag is missing or out of range
    uint32_t width = 0, height = 0;
    uint32_t samplesPerPixel = 1, bitsPerSample = 1; // the first sample's
    uint32_t rowsPerStrip = 0;                        // 0: one strip of the whole picture
    uint32_t tileWidth = 0, tileLength = 0;           // 0: stored in strips
    // From XResolution and YResolution in inches (ResolutionUnit 2, the default) or
    // centimetres (3) as StatedDpi takes them; 0 and 0 where either is missing or the unit is
    // none: the decoders each make up their own then.
    double dpiX = 0.0, dpiY = 0.0;
};

// The defaults for a BigTIFF or a file that is not a TIFF. file: the program's opening of
// the picture, left where it was.
TiffDirectory ReadTiffDirectory(std::FILE* file);

// The bytes one strip or tile takes decoded: what a decoder reading them whole holds at once.
int64_t TiffBlockBytes(const TiffDirectory& directory);

// The XMP packet (tag 700) and the IPTC block (tag 33723) of the first directory, as libvips
// gives them through libtiff: the values' bytes, LONG values each in little-endian order; none
// of more than 8 MB. libvips reads no EXIF of a TIFF. Empty for a file that is not a TIFF;
// file is left where it was.
PictureMetadata TiffMetadata(std::FILE* file);
