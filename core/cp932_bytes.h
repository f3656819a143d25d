#pragma once
// The two byte classes of CP932's double-byte characters: lead bytes 0x81..0x9F and
// 0xE0..0xFC, trail bytes 0x40..0x7E and 0x80..0xFC. A trail byte may be 0x5C, the backslash.
#include <cstdint>

inline bool IsCp932Lead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
inline bool IsCp932Trail(uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
