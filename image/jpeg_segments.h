#pragma once
// A finished JPEG stream's header remade with the program's own resolution fields and the
// picture's metadata and profile, so every platform's encoder gives the same header (Wine's
// WIC JPEG encoder refuses every metadata write and drops the profile; libvips makes up an
// EXIF resolution of 72 dpi).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/picture_metadata.h"

// The stream's head is SOI, a JFIF APP0 with the resolution in dots per inch (units 0 and a
// density of 1:1 where dpiX or dpiY is 0: none known), an APP1 EXIF, an APP1 XMP and an APP13
// IPTC segment, each for a block present that fits a segment, the APP2 segments of the
// profile (an RGB ICC profile or none), then the stream's other segments up to its image
// data; APP0, EXIF, XMP, IPTC and profile segments of the stream's own are left out. Everything from restOffset on follows unchanged. A stream that is no JPEG gets an
// empty head and restOffset 0; nothing past size is read.
struct JpegSplice {
    std::vector<uint8_t> head;
    size_t restOffset = 0;
};
JpegSplice SpliceMetadata(const uint8_t* stream, size_t size, const PictureMetadata& metadata,
                          const std::vector<uint8_t>& profile, double dpiX, double dpiY);
