#pragma once
// The chunks of a PNG's header, walked with bounded reads whatever their lengths declare.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

// A big-endian 32-bit number, as PNG stores them.
uint32_t PngU32(const uint8_t* bytes);

// Calls visit(type, length) for each chunk before the first IDAT, the file at the chunk's data;
// visit may read from it and returns false to end the walk. False for a file that is not a
// PNG. file: the program's opening of the picture, read from its start and left there.
bool ForEachHeaderChunk(std::FILE* file, const std::function<bool(const uint8_t* type, uint32_t length)>& visit);

// False where a chunk before the image data declares more bytes than the file holds after
// it: libpng reserves a chunk's declared length before reading it (1 GiB for one flipped bit
// of a 249-byte file). True for a file that is not a PNG; the file is left at its start.
bool PngChunksWithinFile(std::FILE* file);

// The chunk's data (read by the visit of ForEachHeaderChunk) and its CRC, which must match;
// false for a chunk longer than limit, cut short or with a wrong CRC.
bool ReadCheckedChunk(std::FILE* file, const uint8_t* type, uint32_t length, uint32_t limit,
                      std::vector<uint8_t>& data);
