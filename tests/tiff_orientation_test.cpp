/*
 * Writes small TIFF files in both byte orders, some of them cut short or malformed, and checks the
 * orientation TiffOrientation reads from each. Tiff assembles the bytes from a list of entries,
 * and the one test writes them to a scratch file, opens it and compares. Whatever cannot be used
 * has to give 1, upright.
 */
#include "image/tiff_orientation.h"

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
    uint16_t value;
};

// Appends the low size bytes of value, highest first when bigEndian: 42 in two bytes is 0, 42 or
// else 42, 0.
void Put(std::vector<uint8_t>& bytes, uint32_t value, int size, bool bigEndian) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(uint8_t(value >> 8 * (bigEndian ? size - 1 - i : i)));
}

// A header and one directory of the given entries; declaredCount replaces their number.
std::vector<uint8_t> Tiff(bool bigEndian, const std::vector<TiffEntry>& entries, int declaredCount = -1) {
    std::vector<uint8_t> bytes = {uint8_t(bigEndian ? 'M' : 'I'), uint8_t(bigEndian ? 'M' : 'I')};
    Put(bytes, 42, 2, bigEndian);
    Put(bytes, 8, 4, bigEndian);
    Put(bytes, declaredCount < 0 ? uint32_t(entries.size()) : uint32_t(declaredCount), 2, bigEndian);
    for (const TiffEntry& entry : entries) {
        Put(bytes, entry.tag, 2, bigEndian);
        Put(bytes, entry.type, 2, bigEndian);
        Put(bytes, entry.count, 4, bigEndian);
        // The value takes the first two bytes of the four-byte field and zeros fill the rest, as a
        // SHORT is stored in either byte order.
        Put(bytes, entry.value, 2, bigEndian);
        Put(bytes, 0, 2, bigEndian);
    }
    return bytes;
}

// Put ahead of the orientation in some cases, so the reader has to step over an entry to find it.
const TiffEntry width = {256, 3, 1, 16};

struct OrientationCase {
    const char* name;
    std::vector<uint8_t> file;
    int32_t orientation;
};

class TiffOrientationTest : public EngineTest {};

TEST_F(TiffOrientationTest, ReadsTheFirstDirectorysTagOrUpright) {
    // The LONG case is little-endian, so its field still reads as 6 and only the type can rule it
    // out. A declared count of 65535 runs past the file's end, yet a tag before the end is used.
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
    for (const OrientationCase& c : cases) {
        const std::string path = ScratchPath("picture.tif");
        WriteWholeFile(path, c.file);
        InputFile file;
        ASSERT_TRUE(OpenInputFile(path.c_str(), file));
        EXPECT_EQ(TiffOrientation(file.File()), c.orientation) << c.name;
        // The position has to be back at the start whether or not a tag was found.
        EXPECT_EQ(std::ftell(file.File()), 0) << c.name;
    }
}

} // namespace
