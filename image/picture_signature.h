#pragma once
// Formats told by the first bytes of a file, for naming a file no decoder can read.
#include <cstddef>
#include <cstdint>
#include <string>

// "PNG", "JPEG", "TIFF", "GIF", "WebP", "HEIF", "AVIF", "JPEG XL", "BMP"; empty for none of
// them. head: the file's first bytes (InputFile's head).
std::string FormatBySignature(const uint8_t* head, size_t bytes);
