#pragma once
// The formats a result can be written in, chosen by the output name or by name.
#include <cstdint>
#include <optional>
#include <string>

#include "core/format_names.h"

enum class PictureFormat { bmp, png, jpeg, tiff, webp, heic, avif, jxl };

inline constexpr int32_t defaultPictureQuality = 92;
inline constexpr int32_t lowestPictureQuality = 1;
inline constexpr int32_t highestPictureQuality = 100;

// From the name's extension, case-insensitively (".jpg" and ".jpeg", ".tif" and ".tiff");
// none for another extension or none at all.
std::optional<PictureFormat> FormatFromExtension(const std::string& path);
// From a format name as the command line takes it ("png", "JPEG", "tif", ...).
std::optional<PictureFormat> FormatFromName(const std::string& name);
// The extension a new name gets, with its dot: ".bmp", ".png", ".jpg", ".tif", ...
const char* FormatExtension(PictureFormat format);
// The name messages use: "BMP", "PNG", "JPEG", "TIFF", "WebP", "HEIC", "AVIF", "JPEG XL".
const char* FormatDisplayName(PictureFormat format);
// Whether this build can write the format (BMP always: the program's own writer).
bool PlatformWritesFormat(PictureFormat format);
