/*
 * Finds a picture's declared size and sample layout in its leading bytes, without decoding.
 * DeclaredShape notes the stream position, ShapeFromStart rewinds and picks a parser by the first
 * two bytes, and the position is put back whether or not a shape was found. The parsers read
 * forward from offset 0, and a short read or an unexpected byte gives none.
 */
#include "image/declared_shape.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

uint32_t BigU16(const uint8_t* b) { return uint32_t(b[0]) << 8 | b[1]; }
uint32_t BigU32(const uint8_t* b) { return BigU16(b) << 16 | BigU16(b + 2); }

bool Read(std::FILE* file, uint8_t* bytes, size_t count) { return std::fread(bytes, 1, count, file) == count; }

std::optional<DecodeShape> PngShape(std::FILE* file) {
    // Signature, IHDR's length and type, then its fields.
    uint8_t header[8 + 8 + 13];
    if (!Read(file, header, sizeof header) || std::memcmp(header + 12, "IHDR", 4) != 0) return std::nullopt;
    const uint8_t* ihdr = header + 16;
    // Type 2 gives 3 bands and type 6 gives 4; the zeros at 1 and 5 stand for types PNG does not
    // define, refused below.
    const int32_t bands[] = {1, 0, 3, 1, 2, 0, 4}; // by colour type; a palette's indices are one band
    const uint32_t colourType = ihdr[9];
    if (colourType >= std::size(bands) || bands[colourType] == 0) return std::nullopt;
    return DecodeShape{"PNG", BigU32(ihdr), BigU32(ihdr + 4), bands[colourType], ihdr[8] > 8 ? 2 : 1,
                       ihdr[12] == 1};
}

// C4, C8 and CC lie inside the range but are Huffman tables, a reserved code and arithmetic
// conditioning.
bool StartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool Progressive(uint8_t marker) { return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE; }

// Segments up to the first start of frame; scans and the end come after it.
std::optional<DecodeShape> JpegShape(std::FILE* file) {
    uint8_t start[2];
    if (!Read(file, start, 2) || start[0] != 0xFF || start[1] != 0xD8) return std::nullopt;
    for (;;) {
        int c = std::fgetc(file);
        if (c != 0xFF) return std::nullopt;
        while (c == 0xFF) c = std::fgetc(file); // fill bytes
        if (c == EOF || c == 0xD9 || c == 0xDA) return std::nullopt;
        const uint8_t marker = uint8_t(c);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue; // no length
        uint8_t length[2];
        if (!Read(file, length, 2) || BigU16(length) < 2) return std::nullopt;
        if (!StartOfFrame(marker)) {
            // The length counts its own two bytes, already read: a segment of length 16 has 14
            // left to skip. The check for less than 2 keeps this from seeking backwards.
            if (std::fseek(file, long(BigU16(length)) - 2, SEEK_CUR) != 0) return std::nullopt;
            continue;
        }
        uint8_t frame[6];
        if (!Read(file, frame, sizeof frame)) return std::nullopt;
        // The frame gives precision, height, width and component count in that order, so the width
        // is at 3 and the height at 1.
        return DecodeShape{"JPEG", BigU16(frame + 3), BigU16(frame + 1), frame[5], frame[0] > 8 ? 2 : 1,
                           Progressive(marker)};
    }
}

std::optional<DecodeShape> ShapeFromStart(std::FILE* file) {
    uint8_t first[2];
    if (std::fseek(file, 0, SEEK_SET) != 0 || !Read(file, first, 2) || std::fseek(file, 0, SEEK_SET) != 0)
        return std::nullopt;
    if (first[0] == 0x89 && first[1] == 'P') return PngShape(file);
    if (first[0] == 0xFF && first[1] == 0xD8) return JpegShape(file);
    return std::nullopt;
}

} // namespace

std::optional<DecodeShape> DeclaredShape(std::FILE* file) {
    const long position = std::ftell(file);
    const std::optional<DecodeShape> shape = ShapeFromStart(file);
    std::fseek(file, position, SEEK_SET);
    return shape;
}
