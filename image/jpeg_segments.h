#pragma once
// A finished JPEG stream's header remade to carry the picture's metadata, for an encoder that
// takes none (Wine's WIC JPEG encoder refuses every metadata write).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/picture_metadata.h"

// The stream's head is SOI, a leading JFIF APP0 where the stream has one, an APP1 EXIF, an
// APP1 XMP and an APP13 IPTC segment, each for a block present that fits a segment, then the
// stream's other segments up to its image data; EXIF, XMP and IPTC segments of the stream's
// own are left out. Everything from restOffset on follows unchanged. A stream that is no
// JPEG gets an empty head and restOffset 0; nothing past size is read.
struct JpegSplice {
    std::vector<uint8_t> head;
    size_t restOffset = 0;
};
JpegSplice SpliceMetadata(const uint8_t* stream, size_t size, const PictureMetadata& metadata);
