#pragma once
// Formats told by the first bytes of a file, for naming a file no decoder can read.
#include <string>

// "PNG", "JPEG", "TIFF", "GIF", "WebP", "HEIF", "AVIF", "JPEG XL", "BMP"; empty for none of
// them or a file that cannot be read.
std::string FormatBySignature(const std::string& path);

// Whether the file can be opened for reading.
bool FileReadable(const std::string& path);
