#pragma once
// The CP932 code page as Unicode code points (all of them in the Basic Multilingual Plane).
// Unmapped bytes and pairs hold U+FFFD.
#include <cstdint>

#include "core/cp932_bytes.h"

// Lead bytes 0x81..0x9F and 0xE0..0xFC; trail bytes 0x40..0x7E and 0x80..0xFC.
constexpr int cp932LeadCount = 60;
constexpr int cp932TrailCount = 188;
constexpr uint16_t cp932Unmapped = 0xFFFD;

inline int Cp932LeadIndex(uint8_t b) { return b <= 0x9F ? b - 0x81 : b - 0xE0 + 31; }
inline int Cp932TrailIndex(uint8_t b) { return b < 0x7F ? b - 0x40 : b - 0x80 + 63; }

// Single bytes (lead bytes hold U+FFFD), and pairs at [lead index * trail count + trail index].
extern const uint16_t cp932SingleByte[256];
extern const uint16_t cp932DoubleByte[cp932LeadCount * cp932TrailCount];
