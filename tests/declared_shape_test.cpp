/*
 * Checks which frame DeclaredShape reads from PNG and JPEG headers, and when it must give none.
 * Small helpers join the headers byte by byte in big-endian order, so no encoder is needed and
 * sizes such as 30000 x 30000 cost only a few bytes. Each table row pairs such a file with its
 * expected shape, and the test writes it to a scratch file, opens that and compares field by
 * field.
 */
#include "image/declared_shape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/input_file.h"
#include "support/test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// At 20 bytes a PNG keeps its signature (8), chunk length (4), chunk name (4) and width (4), so
// the height is missing.
Bytes Cut(Bytes bytes, size_t length) {
    bytes.resize(length);
    return bytes;
}

Bytes Big16(uint32_t v) { return {uint8_t(v >> 8), uint8_t(v)}; }
Bytes Big32(uint32_t v) { return Big16(v >> 16) + Big16(v & 0xFFFF); }

// The chunk length 13 is two sizes of 4 bytes and 5 single bytes. The checksum stays zero, so the
// rows that expect a shape also need it to go unchecked.
Bytes Png(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType, uint8_t interlace) {
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return signature + Big32(13) + Bytes{'I', 'H', 'D', 'R'} + Big32(width) + Big32(height) +
           Bytes{depth, colourType, 0, 0, interlace} + Big32(0);
}

// A JPEG segment's length counts its own two bytes but not the marker: the 5 bytes of app0 give 7.
Bytes Segment(uint8_t marker, const Bytes& body) { return Bytes{0xFF, marker} + Big16(uint32_t(body.size()) + 2) + body; }
Bytes StartOfFrame(uint8_t marker, uint32_t width, uint32_t height, uint8_t components) {
    // The height comes before the width, the reverse of PNG.
    return Segment(marker, Bytes{8} + Big16(height) + Big16(width) + Bytes{components, 1, 0x11, 0});
}
const Bytes jpegStart = {0xFF, 0xD8};
const Bytes app0 = Segment(0xE0, {'J', 'F', 'I', 'F', 0});
const Bytes scan = Segment(0xDA, {1, 1, 0, 0, 0x3F, 0});

struct ShapeCase {
    const char* name;
    Bytes file;
    std::optional<DecodeShape> shape;
};

class DeclaredShapeTest : public EngineTest {};

TEST_F(DeclaredShapeTest, ReadsTheFrameJpegAndPngHeadersDeclare) {
    const ShapeCase cases[] = {
        {"PNG, RGB", Png(30000, 20000, 8, 2, 0), DecodeShape{"PNG", 30000, 20000, 3, 1, false}},
        {"PNG, 16-bit RGBA, Adam7", Png(7, 9, 16, 6, 1), DecodeShape{"PNG", 7, 9, 4, 2, true}},
        {"PNG, palette", Png(5, 5, 4, 3, 0), DecodeShape{"PNG", 5, 5, 1, 1, false}},
        {"PNG, no colour type 5", Png(5, 5, 8, 5, 0), std::nullopt},
        {"PNG, cut in its header", Cut(Png(5, 5, 8, 2, 0), 20), std::nullopt},
        {"JPEG, baseline grey after APP0", jpegStart + app0 + StartOfFrame(0xC0, 30000, 30000, 1) + scan,
         DecodeShape{"JPEG", 30000, 30000, 1, 1, false}},
        {"JPEG, progressive colour, fill bytes", jpegStart + Bytes{0xFF, 0xFF} + StartOfFrame(0xC2, 640, 480, 3),
         DecodeShape{"JPEG", 640, 480, 3, 1, true}},
        {"JPEG, scan before any frame", jpegStart + scan + StartOfFrame(0xC0, 30000, 30000, 3), std::nullopt},
        {"JPEG, a segment's length past the end", jpegStart + Bytes{0xFF, 0xE1, 0xFF, 0xFF}, std::nullopt},
        {"JPEG, garbage between segments", jpegStart + Bytes{0x00} + StartOfFrame(0xC0, 8, 8, 1), std::nullopt},
        {"a BMP", {'B', 'M', 0, 0}, std::nullopt},
        {"empty", {}, std::nullopt},
    };
    for (const ShapeCase& c : cases) {
        const std::string path = ScratchPath("picture");
        WriteWholeFile(path, c.file);
        InputFile file;
        ASSERT_TRUE(OpenInputFile(path.c_str(), file));
        const std::optional<DecodeShape> shape = DeclaredShape(file.File());
        // Ends the test on a mismatch, as the comparisons below read both shapes.
        ASSERT_EQ(shape.has_value(), c.shape.has_value()) << c.name;
        if (!shape) continue;
        EXPECT_EQ(shape->formatName, c.shape->formatName) << c.name;
        EXPECT_EQ(shape->width, c.shape->width) << c.name;
        EXPECT_EQ(shape->height, c.shape->height) << c.name;
        EXPECT_EQ(shape->bands, c.shape->bands) << c.name;
        EXPECT_EQ(shape->bytesPerSample, c.shape->bytesPerSample) << c.name;
        EXPECT_EQ(shape->interlaced, c.shape->interlaced) << c.name;
    }
}

} // namespace
