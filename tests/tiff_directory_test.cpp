/*
 * Builds small TIFF files byte by byte in either byte order and checks what ReadTiffDirectory
 * takes from them: orientation, layout and resolution. Tiff writes the header and entries, a test
 * appends any values that do not fit in an entry, and Read sends the bytes through a scratch file.
 * Because entries hold absolute offsets, the number of entries and the order of the appended
 * values have to match the offsets written in them.
 */
#include "image/tiff_directory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/input_file.h"
#include "support/test_support.h"

namespace {

struct TiffEntry {
    uint16_t tag, type;
    uint32_t count;
    uint32_t value; // a SHORT's, a LONG's or an offset
};

// Appends the low size bytes of value, the highest first when bigEndian: 0x1234 in two bytes gives
// 0x12, 0x34, otherwise 0x34, 0x12. A size above 4 would shift by 32 bits or more, which is
// undefined.
void Put(std::vector<uint8_t>& bytes, uint32_t value, int size, bool bigEndian) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(uint8_t(value >> 8 * (bigEndian ? size - 1 - i : i)));
}

// A header and one directory of the given entries; declaredCount replaces their number.
std::vector<uint8_t> Tiff(bool bigEndian, const std::vector<TiffEntry>& entries, int declaredCount = -1) {
    std::vector<uint8_t> bytes = {uint8_t(bigEndian ? 'M' : 'I'), uint8_t(bigEndian ? 'M' : 'I')};
    Put(bytes, 42, 2, bigEndian);
    // The directory's offset: it follows the eight header bytes directly.
    Put(bytes, 8, 4, bigEndian);
    Put(bytes, declaredCount < 0 ? uint32_t(entries.size()) : uint32_t(declaredCount), 2, bigEndian);
    for (const TiffEntry& entry : entries) {
        Put(bytes, entry.tag, 2, bigEndian);
        Put(bytes, entry.type, 2, bigEndian);
        Put(bytes, entry.count, 4, bigEndian);
        // Values that fit in the four-byte field are stored from its left end. A big-endian SHORT
        // written as four bytes would put its zero half first and read as 0. Three SHORTs need six
        // bytes, so there the field holds an offset.
        const bool inlineShort = entry.type == 3 && entry.count <= 2;
        Put(bytes, entry.value, inlineShort ? 2 : 4, bigEndian);
        if (inlineShort) Put(bytes, 0, 2, bigEndian);
    }
    // The bytes end with the last entry; a test that appends values first writes the four-byte
    // offset of the next directory itself.
    return bytes;
}

const TiffEntry width = {256, 3, 1, 16};

struct OrientationCase {
    const char* name;
    std::vector<uint8_t> file;
    int32_t orientation;
};

class TiffDirectoryTest : public EngineTest {
protected:
    // Each call overwrites the same scratch file. The position check holds the reader to leaving
    // the file at its start, also when it finds no usable directory.
    TiffDirectory Read(const std::vector<uint8_t>& bytes) {
        const std::string path = ScratchPath("picture.tif");
        WriteWholeFile(path, bytes);
        InputFile file;
        EXPECT_TRUE(OpenInputFile(path.c_str(), file));
        const TiffDirectory directory = ReadTiffDirectory(file.File());
        EXPECT_EQ(std::ftell(file.File()), 0);
        return directory;
    }
};

TEST_F(TiffDirectoryTest, ReadsTheOrientationTagOrUpright) {
    // A bad value, type or count gives 1, the upright orientation. The little-endian LONG 6 would
    // be a valid orientation by its value, so it is the type that rules it out. With 65535 entries
    // declared, a tag that is present still counts although the file ends early.
    const OrientationCase cases[] = {
        {"little-endian", Tiff(false, {width, {274, 3, 1, 6}}), 6},
        {"big-endian", Tiff(true, {width, {274, 3, 1, 8}}), 8},
        {"no tag", Tiff(false, {width}), 1},
        {"value past 8", Tiff(false, {{274, 3, 1, 9}}), 1},
        {"not a short", Tiff(false, {{274, 4, 1, 6}}), 1},
        {"count of two", Tiff(false, {{274, 3, 2, 6}}), 1},
        {"count past the file's end", Tiff(false, {width, {274, 3, 1, 5}}, 65535), 5},
        {"count past the file's end, no tag", Tiff(false, {width}, 65535), 1},
        {"directory past the file's end", {'I', 'I', 42, 0, 0xFF, 0xFF, 0xFF, 0x7F}, 1},
        {"BigTIFF", {'I', 'I', 43, 0, 8, 0, 0, 0}, 1},
        {"not a TIFF", {'B', 'M', 0, 0, 0, 0, 0, 0}, 1},
        {"empty", {}, 1},
    };
    for (const OrientationCase& c : cases) EXPECT_EQ(Read(c.file).orientation, c.orientation) << c.name;
}

TEST_F(TiffDirectoryTest, ReadsTheLayoutInShortsLongsAndOffsets) {
    // Big-endian; the three bits per sample stored past the directory, at 8 + 2 + 6 * 12 + 4.
    std::vector<uint8_t> stripped = Tiff(true, {{256, 4, 1, 70000}, {257, 3, 1, 300}, {258, 3, 3, 86},
                                                {277, 3, 1, 3}, {278, 4, 1, 16}, {999, 3, 1, 1}});
    // No next directory; these four bytes are the last term of the offset 86.
    Put(stripped, 0, 4, true);
    for (int i = 0; i < 3; ++i) Put(stripped, 16, 2, true);
    const TiffDirectory strips = Read(stripped);
    // 70000 does not fit in a SHORT, so the width has to be read as a LONG.
    EXPECT_EQ(strips.width, 70000u);
    EXPECT_EQ(strips.height, 300u);
    EXPECT_EQ(strips.bitsPerSample, 16u);
    EXPECT_EQ(strips.samplesPerPixel, 3u);
    EXPECT_EQ(strips.rowsPerStrip, 16u);
    // A strip is 16 rows of 70000 pixels, each of three samples of two bytes.
    EXPECT_EQ(TiffBlockBytes(strips), int64_t(70000) * 16 * 6);

    // Tile sizes take the place of strips here. With no entry for bits or samples, the expected
    // size is one byte per pixel.
    const TiffDirectory tiles = Read(Tiff(false, {{256, 3, 1, 1000}, {257, 3, 1, 1000}, {322, 3, 1, 256}, {323, 4, 1, 128}}));
    EXPECT_EQ(TiffBlockBytes(tiles), 256 * 128);
}

// The resolution from two RATIONALs past the directory and the unit; none where libvips would
// give its own mark of none (one pixel per millimetre) or the file says no unit.
TEST_F(TiffDirectoryTest, ResolutionInInchesOrCentimetres) {
    // Centimetres are scaled by 2.54: 236 / 2 = 118 per centimetre gives 299.72 per inch.
    const struct {
        const char* name;
        bool bigEndian;
        uint32_t x, y, denominator;
        int unit; // none where negative
        double dpiX, dpiY;
    } cases[] = {
        {"inches", false, 300, 150, 1, 2, 300.0, 150.0},
        {"centimetres, big-endian", true, 236, 118, 2, 3, 299.72, 149.86},
        {"no unit: inches", false, 600, 600, 2, -1, 300.0, 300.0},
        {"no unit at all", false, 72, 72, 1, 1, 0.0, 0.0},
        {"libvips' none", false, 10, 10, 1, 3, 0.0, 0.0},
        {"a zero denominator", false, 72, 72, 0, 2, 0.0, 0.0},
        {"a zero resolution", false, 0, 72, 1, 2, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Three entries after the header, so the values start at 8 + 2 + 3 * 12 + 4.
        std::vector<TiffEntry> entries = {{282, 5, 1, 50}, {283, 5, 1, 58}};
        // The filler entry keeps the count at three when there is no unit, so the offsets 50 and
        // 58 still point at the values.
        if (c.unit >= 0) entries.push_back({296, 3, 1, uint32_t(c.unit)});
        else entries.push_back({999, 3, 1, 0});
        std::vector<uint8_t> file = Tiff(c.bigEndian, entries);
        Put(file, 0, 4, c.bigEndian);
        // Each RATIONAL is a numerator and a denominator of four bytes, hence the eight bytes
        // between the two offsets.
        for (uint32_t value : {c.x, c.denominator, c.y, c.denominator}) Put(file, value, 4, c.bigEndian);
        const TiffDirectory directory = Read(file);
        EXPECT_NEAR(directory.dpiX, c.dpiX, 1e-9);
        EXPECT_NEAR(directory.dpiY, c.dpiY, 1e-9);
    }
    // Values past the file's end.
    EXPECT_EQ(Read(Tiff(false, {{282, 5, 1, 0x7FF00000}, {283, 5, 1, 50}})).dpiX, 0.0);
}

TEST_F(TiffDirectoryTest, BlockBytesOfOneStripAreTheWholePicture) {
    // Zero and the largest 32-bit number both have to come out as the picture's 20000 rows;
    // multiplying by the stored number would give 0 or far too much.
    for (const uint32_t rowsPerStrip : {0u, 20000u, 0xFFFFFFFFu})
        EXPECT_EQ(TiffBlockBytes({1, 20000, 20000, 3, 8, rowsPerStrip, 0, 0}), int64_t(20000) * 20000 * 3) << rowsPerStrip;
}

} // namespace
