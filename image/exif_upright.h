#pragma once
// The EXIF block of an input made true of an output written upright at its own size.
#include <cstdint>
#include <vector>

// exif ("Exif\0\0" and a TIFF structure, or the structure alone) with its orientation set to
// 1 and its pixel sizes to width x height, each changed in place where the block holds it.
// A block this cannot follow is returned as it is; nothing outside it is read or written.
std::vector<uint8_t> UprightExif(std::vector<uint8_t> exif, uint32_t width, uint32_t height);

// The TIFF structure of the block, without its "Exif\0\0" header where it has one.
std::vector<uint8_t> ExifTiffStructure(const std::vector<uint8_t>& exif);
