#pragma once
// Little-endian fields of the BMP headers, read from and written to byte arrays.
#include <cstdint>

inline uint32_t ReadU16(const uint8_t* bytes) { return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8; }
inline uint32_t ReadU32(const uint8_t* bytes) { return ReadU16(bytes) | ReadU16(bytes + 2) << 16; }
inline int32_t ReadI32(const uint8_t* bytes) { return int32_t(ReadU32(bytes)); }

inline void WriteU16(uint8_t* bytes, uint32_t value) {
    bytes[0] = uint8_t(value);
    bytes[1] = uint8_t(value >> 8);
}
inline void WriteU32(uint8_t* bytes, uint32_t value) {
    WriteU16(bytes, value & 0xFFFF);
    WriteU16(bytes + 2, value >> 16);
}
