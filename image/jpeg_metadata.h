#pragma once
// A JPEG's metadata blocks read from the file itself, for a platform whose decoder does not
// give them (Wine's WIC reads no EXIF of a JPEG frame).
#include <cstdio>

#include "image/picture_metadata.h"

// The APP1 EXIF block (from "Exif\0\0" on), the APP1 XMP packet and the APP13 IPTC block (from
// "Photoshop 3.0\0" on) met before the image data, as libvips gives them; empty where the file
// has none or is no JPEG. Each segment holds at most 65533 bytes, so reading stays bounded.
// Reads file from its start and puts its position back.
PictureMetadata JpegMetadata(std::FILE* file);
