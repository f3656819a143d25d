#pragma once
// What both platform decoders decide alike.
#include <cstddef>
#include <cstdint>
#include <string>

#include "image/picture_file.h"

inline constexpr int64_t largestPixelCount = int64_t(1) << 31;
// Stored rows decoded at a time: memory stays at the work area plus one strip.
inline constexpr int32_t decodeStripRows = 64;

inline bool TooManyPixels(int64_t width, int64_t height) { return width * height > largestPixelCount; }

// Only a profile of RGB data fits the B, G, R rows the program writes.
bool IsRgbProfile(const uint8_t* bytes, size_t length);

// A file no decoder recognised: damaged when its first bytes (head) say a known format.
Result UnrecognisedPicture(const std::string& path, const uint8_t* head, size_t bytes);

// A damaged picture of the named format.
Result DamagedPicture(const std::string& path, const std::string& formatName);
