#pragma once
// Pictures that are a header and next to nothing else: what a decompression bomb shows before
// its decoder starts, so a check made from the header can be tried at any declared size.
#include <cstdint>
#include <vector>

// Adam7-interlaced 8-bit RGBA, with an empty image-data stream.
std::vector<uint8_t> InterlacedPngHeader(uint32_t width, uint32_t height);
// Lossless (VP8L) with alpha, every prefix code of one symbol: 28 bytes at any size up to
// 16383 x 16383.
std::vector<uint8_t> LosslessWebpHeader(uint32_t width, uint32_t height);
// A bare JPEG XL codestream of 8-bit RGB (default metadata).
std::vector<uint8_t> JpegXlHeader(uint32_t width, uint32_t height);
// One frame of width x height, no colour table, one byte of image data.
std::vector<uint8_t> GifHeader(uint16_t width, uint16_t height);
