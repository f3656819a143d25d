#pragma once
// What a picture's file says of it beyond its pixels, carried to the outputs whose formats
// hold it: the EXIF block ("Exif\0\0" and its TIFF structure), the XMP packet and the IPTC
// block (a Photoshop resource block), each byte for byte; empty where the file has none.
#include <cstdint>
#include <vector>

struct PictureMetadata {
    std::vector<uint8_t> exif;
    std::vector<uint8_t> xmp;
    std::vector<uint8_t> iptc;
};
