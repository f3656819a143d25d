/*
 * Writes small BMP files built in memory to the scratch folder, opens them with OpenBmpPath,
 * decodes them with DecodeBmpPixels and compares pixels, header values and messages. Most tests go
 * through Read, which stores the file and hands over to ReadPath; that leaves the picture, the
 * header info and the recorded failures in the fixture for the checks. Its result tells the stages
 * apart: -1 is a refusal on opening, 0 a failure while decoding, 1 success. Failures pile up in
 * the recorder, so a test that reads again after a failure has to clear it first.
 */
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "image/bmp_reader.h"
#include "core/result_messages.h"
#include "core/text_with_path.h"
#include "support/picture_decoding.h"

namespace {

// Blue goes in the lowest byte, the order in which the picture buffer holds a pixel, so Packed(1,
// 2, 3) is 0x030201.
uint32_t Packed(int b, int g, int r) { return uint32_t(b) | uint32_t(g) << 8 | uint32_t(r) << 16; }

// Writes little-endian, as BMP header fields are stored. The four bytes must already exist, since
// the index is not checked.
void PatchU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(value >> (8 * i));
}

// A colour table entry is four bytes: blue, green, red and a zero. Packed(1, 2, 3) becomes 1, 2,
// 3, 0.
std::vector<uint8_t> Entries(std::initializer_list<uint32_t> packedColours) {
    std::vector<uint8_t> palette;
    for (uint32_t c : packedColours) {
        palette.push_back(uint8_t(c));
        palette.push_back(uint8_t(c >> 8));
        palette.push_back(uint8_t(c >> 16));
        palette.push_back(0);
    }
    return palette;
}

// A colour that tells every picture pixel apart, up to 4096 x 4096.
Bgr Coordinates(int x, int y) {
    // The third byte holds bits 8 to 11 of x in its low half and those of y in its high half:
    // (300, 20) gives 44, 20, 1. A single row stays unambiguous up to x = 8191, because x >> 8 is
    // then at most 31 and y adds nothing.
    return {uint8_t(x), uint8_t(y), uint8_t((x >> 8) | (y >> 8) << 4)};
}

class BmpReaderTest : public EngineTest {
protected:
    // Error() puts this into the expected text, so it has to be set before messages are compared.
    std::string path;
    std::vector<uint8_t> picture; // the N x N destination

    // -1 when OpenBmpFile refused, else DecodeBmpPixels' result.
    int Read(const std::vector<uint8_t>& file, int32_t n = 64) {
        path = ScratchPath("picture.bmp");
        WriteWholeFile(path, file);
        return ReadPath(n);
    }
    // Reads whatever path names already, for tests where Read must not create the file first.
    int ReadPath(int32_t n = 64) {
        workSize = n;
        // Zeroed for each read, so a pixel the decoder never stores reads as black and nothing of
        // an earlier picture survives.
        picture.assign(ColourBufferBytes(n), 0);
        OpenedBmpFile opened;
        if (!OpenBmpPath(path, opened, reporter)) return -1;
        // Copied out because opened ends with this function.
        info = opened.bmp.info;
        return DecodeBmpPixels(opened.bmp, path.c_str(), n, picture.data(), reporter).ok();
    }
    // y counts from the bottom, as BMP rows do: the file's first row has the smallest y. At N =
    // 64, (31, 31) starts at byte 3 * (31 * 64 + 31) = 6045.
    uint32_t At(int x, int y) const {
        const uint8_t* p = &picture[3 * (size_t(y) * workSize + x)];
        return Packed(p[0], p[1], p[2]);
    }
    std::vector<std::string> Errors() const { return reporter.ErrorTexts(); }
    // A list of one, so comparing it with Errors() also proves that nothing else was reported.
    std::vector<std::string> Error(const char* format) const { return {TextWithPath(format, path.c_str())}; }
    BmpHeaderInfo info;
    int32_t workSize = 0;
    FailureRecorder reporter;
};

// left and bottom are where the picture's pixel (0, 0) lands in the work area. They are negative
// when the picture is larger than the area: (64 - 1000) / 2 = -468.
struct Placement {
    int width, height, n;
    int left, bottom;
};

// GoogleTest finds this by its name and uses it to show the parameter when a case fails.
void PrintTo(const Placement& p, std::ostream* out) {
    *out << p.width << "x" << p.height << " at N=" << p.n;
}

class BmpPlacementTest : public BmpReaderTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(BmpPlacementTest, PictureIsCentredAndCroppedAboutItsCentre) {
    const Placement p = GetParam();
    ASSERT_EQ(Read(Make24BitBmp(p.width, p.height, Coordinates), p.n), 1);
    EXPECT_TRUE(reporter.failures.empty());
    for (int y = 0; y < p.n; ++y)
        for (int x = 0; x < p.n; ++x) {
            // Turns a work area position back into a picture position. With left = -468, column 0
            // shows picture column 468; positions without a picture pixel must be black.
            const int px = x - p.left, py = y - p.bottom;
            uint32_t expected = 0;
            if (px >= 0 && px < p.width && py >= 0 && py < p.height) {
                const Bgr c = Coordinates(px, py);
                expected = Packed(c.b, c.g, c.r);
            }
            // An assertion rather than an expectation, so a misplaced picture stops at its first
            // wrong pixel instead of reporting thousands.
            ASSERT_EQ(At(x, y), expected) << x << "," << y;
        }
}

// Odd remainders round down: a width of 3 at N = 64 leaves 61, so left is 30. The last case has
// the greatest width the reader accepts and shows columns 4064 to 4127 of it.
INSTANTIATE_TEST_SUITE_P(Sizes, BmpPlacementTest,
                         ::testing::Values(Placement{1, 1, 64, 31, 31}, Placement{3, 2, 64, 30, 31},
                                           Placement{100, 50, 128, 14, 39},
                                           Placement{1000, 1000, 64, -468, -468},
                                           Placement{8192, 1, 64, -4064, 31}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence a
                             // form such as 100x50AtN128.
                             const Placement& p = info.param;
                             return std::to_string(p.width) + "x" + std::to_string(p.height) +
                                    "AtN" + std::to_string(p.n);
                         });

TEST_F(BmpReaderTest, HeaderValuesAreHandedOnAndFileStaysAfterHeaders) {
    BmpFields bmp;
    bmp.bitCount = 8;
    bmp.clrUsed = 1;
    bmp.xPelsPerMeter = 2835;
    // Negative, to show that the field is handed on as a signed number.
    bmp.yPelsPerMeter = -7;
    bmp.palette = Entries({Packed(1, 2, 3)});
    bmp.pixels = {0, 0, 0, 0};
    path = ScratchPath("picture.bmp");
    WriteWholeFile(path, MakeBmp(bmp));
    OpenedBmpFile opened;
    ASSERT_TRUE(OpenBmpPath(path, opened, reporter));
    // 14 bytes of file header and 40 of info header: opening leaves the position at the colour
    // table's first byte.
    EXPECT_EQ(std::ftell(opened.bmp.file), 54);
    info = opened.bmp.info;
    EXPECT_EQ(info.width, 1);
    EXPECT_EQ(info.height, 1);
    EXPECT_EQ(info.bitCount, 8);
    EXPECT_EQ(info.colorsUsed, 1);
    EXPECT_EQ(info.xPelsPerMeter, 2835);
    EXPECT_EQ(info.yPelsPerMeter, -7);
    // The 54 header bytes plus one table entry of 4 bytes.
    EXPECT_EQ(info.pixelOffset, 58u);
}

TEST_F(BmpReaderTest, OneBitTakesTheMostSignificantBitAsLeftmostPixel) {
    BmpFields bmp;
    bmp.width = 9;
    bmp.bitCount = 1;
    bmp.palette = Entries({Packed(0, 0, 0), Packed(255, 255, 255)});
    bmp.pixels = {0b10100000, 0b10000000, 0xFF, 0xFF}; // pixels 0, 2 and 8 set; padding set
    ASSERT_EQ(Read(MakeBmp(bmp)), 1);
    const uint32_t white = Packed(255, 255, 255);
    // Nine pixels in 64 columns start at (64 - 9) / 2 = 27.
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(At(27 + x, 31), x == 0 || x == 2 || x == 8 ? white : 0u) << x;
    // The first column right of the picture. The set padding bits would show here if they were
    // taken for pixels.
    EXPECT_EQ(At(36, 31), 0u);
}

TEST_F(BmpReaderTest, FourBitTakesHighNibbleFirst) {
    BmpFields bmp;
    bmp.width = 2;
    bmp.bitCount = 4;
    // Only entries 1 and 15 have a colour. The byte 0x1F selects 1 and then 15, so nibbles taken
    // in the wrong order would swap the two pixels.
    std::initializer_list<uint32_t> colours = {0, Packed(1, 2, 3), 0, 0, 0, 0, 0, 0,
                                               0, 0, 0, 0, 0, 0, 0, Packed(4, 5, 6)};
    bmp.palette = Entries(colours);
    bmp.pixels = {0x1F, 0, 0, 0};
    ASSERT_EQ(Read(MakeBmp(bmp)), 1);
    EXPECT_EQ(At(31, 31), Packed(1, 2, 3));
    EXPECT_EQ(At(32, 31), Packed(4, 5, 6));
}

TEST_F(BmpReaderTest, EightBitWithShortTableReadsRowsAfterItAndUnsuppliedEntriesAreBlack) {
    BmpFields bmp;
    bmp.width = 3;
    bmp.bitCount = 8;
    bmp.clrUsed = 16;
    bmp.palette.assign(64, 0);
    bmp.palette[15 * 4 + 0] = 7;
    bmp.palette[15 * 4 + 1] = 8;
    bmp.palette[15 * 4 + 2] = 9;
    // Index 15 is the last entry supplied, 16 the first one missing and 255 the highest possible;
    // the fourth byte is padding.
    bmp.pixels = {15, 16, 255, 0};
    const auto file = MakeBmp(bmp);
    // 54 + 16 * 4 = 118 is where the row starts. A reader that skipped a full table of 1024 bytes
    // would find no row.
    ASSERT_EQ(file.size(), 118u + 4u);
    ASSERT_EQ(Read(file), 1);
    EXPECT_EQ(At(30, 31), Packed(7, 8, 9));
    EXPECT_EQ(At(31, 31), 0u);
    EXPECT_EQ(At(32, 31), 0u);
}

TEST_F(BmpReaderTest, SixteenBitKeepsFiveBitsPerChannel) {
    BmpFields bmp;
    bmp.width = 4;
    bmp.bitCount = 16;
    // Little-endian pixels 0x7FFF, 0x001F, 0x8000 and 0x03E0. Five bits are shifted up by three,
    // so 31 becomes 248, not 255, and the top bit of 0x8000 has no effect.
    bmp.pixels = {0xFF, 0x7F, 0x1F, 0x00, 0x00, 0x80, 0xE0, 0x03};
    ASSERT_EQ(Read(MakeBmp(bmp)), 1);
    EXPECT_EQ(At(30, 31), Packed(248, 248, 248));
    EXPECT_EQ(At(31, 31), Packed(248, 0, 0));
    EXPECT_EQ(At(32, 31), 0u);
    EXPECT_EQ(At(33, 31), Packed(0, 248, 0));
}

TEST_F(BmpReaderTest, ThirtyTwoBitIgnoresFourthByteAndNoDepthAboveEightReadsATable) {
    BmpFields bmp;
    bmp.bitCount = 32;
    // More than 256 colours would be refused at 8 bits. Here the count is ignored and the pixel
    // follows the headers directly.
    bmp.clrUsed = 300;
    bmp.pixels = {10, 20, 30, 40};
    ASSERT_EQ(Read(MakeBmp(bmp)), 1);
    EXPECT_EQ(At(31, 31), Packed(10, 20, 30));
    EXPECT_TRUE(reporter.failures.empty());
}

struct HeaderFault {
    const char* name;
    // Damages a sound file in place. The lambdas in the table capture nothing, so they convert to
    // this plain function pointer.
    void (*spoil)(std::vector<uint8_t>& file);
    const char* message;
};

const char* const sizeMessage = "%s は画像サイズが許容範囲（ 1x1 ～ 8192x8192 ）を超えています。";

// Offsets are 14 for the info header's size, 18 for the width, 22 for the height and 30 for the
// compression. The cuts to 13 and 53 bytes each leave a header one byte short. Only a header size
// of 40 is accepted, and a negative height, which marks a top-down picture, counts as out of
// range.
const HeaderFault headerFaults[] = {
    {"FileHeaderShort", [](auto& f) { f.resize(13); }, "%s はファイルヘッダが切れています。"},
    {"NotBm", [](auto& f) { f[1] = 'X'; }, "%s は Bitmap ファイルではありません。"},
    {"InfoHeaderShort", [](auto& f) { f.resize(53); }, "%s はヘッダが切れています。"},
    {"CoreHeader", [](auto& f) { PatchU32(f, 14, 12); }, "%s は Windows の Bitmap ファイルではありません。"},
    {"V5Header", [](auto& f) { PatchU32(f, 14, 124); }, "%s は Windows の Bitmap ファイルではありません。"},
    {"RunLength", [](auto& f) { PatchU32(f, 30, 1); }, "%s は 非圧縮形式ではありません。"},
    {"BitFields", [](auto& f) { PatchU32(f, 30, 3); }, "%s は 非圧縮形式ではありません。"},
    {"WidthZero", [](auto& f) { PatchU32(f, 18, 0); }, sizeMessage},
    {"WidthTooLarge", [](auto& f) { PatchU32(f, 18, 8193); }, sizeMessage},
    {"WidthMostNegative", [](auto& f) { PatchU32(f, 18, 0x80000000u); }, sizeMessage},
    {"WidthLargest", [](auto& f) { PatchU32(f, 18, 0x7FFFFFFFu); }, sizeMessage},
    {"HeightZero", [](auto& f) { PatchU32(f, 22, 0); }, sizeMessage},
    {"TopDown", [](auto& f) { PatchU32(f, 22, uint32_t(-100)); }, sizeMessage},
    {"HeightTooLarge", [](auto& f) { PatchU32(f, 22, 8193); }, sizeMessage},
    // Several faults at once: the first check in file order speaks.
    {"NotBmAndCut", [](auto& f) { f[0] = 'X'; f.resize(20); }, "%s は Bitmap ファイルではありません。"},
    {"CoreHeaderCompressedNoWidth",
     [](auto& f) { PatchU32(f, 14, 12); PatchU32(f, 30, 1); PatchU32(f, 18, 0); },
     "%s は Windows の Bitmap ファイルではありません。"},
    {"CompressedTopDown", [](auto& f) { PatchU32(f, 30, 2); PatchU32(f, 22, uint32_t(-2)); },
     "%s は 非圧縮形式ではありません。"},
};

void PrintTo(const HeaderFault& fault, std::ostream* out) { *out << fault.name; }

class BmpHeaderFaultTest : public BmpReaderTest, public ::testing::WithParamInterface<HeaderFault> {};

TEST_P(BmpHeaderFaultTest, IsRefusedWithItsMessage) {
    auto file = Make24BitBmp(2, 2, Coordinates);
    GetParam().spoil(file);
    // -1 shows that the fault is caught on opening, before any decoding.
    EXPECT_EQ(Read(file), -1);
    EXPECT_EQ(Errors(), Error(GetParam().message));
    EXPECT_EQ(reporter.failures.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Faults, BmpHeaderFaultTest, ::testing::ValuesIn(headerFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BmpReaderTest, MissingFileCannotBeOpened) {
    path = ScratchPath("absent.bmp");
    EXPECT_EQ(ReadPath(), -1);
    EXPECT_EQ(Errors(), Error("%s を開けません。"));
}

TEST_F(BmpReaderTest, UnsupportedBitCountNamesTheCountAndNoFile) {
    // Opening accepts these counts and decoding refuses them, hence the result 0. 65535 would
    // appear as -1 if the field were read as signed.
    for (uint16_t bits : {0, 2, 65535}) {
        reporter.failures.clear();
        BmpFields bmp;
        bmp.bitCount = bits;
        bmp.pixels = {1, 2, 3, 0};
        EXPECT_EQ(Read(MakeBmp(bmp)), 0);
        const std::string expected = "bitcount=" + std::to_string(bits) + " この画像形式はサポートしていません。";
        EXPECT_EQ(Errors(), std::vector<std::string>{expected});
        EXPECT_FALSE(MessageOf(reporter.failures[0]).namesPath);
    }
}

struct ColourCountFault {
    uint16_t bitCount;
    int32_t clrUsed;
    const char* message;
};

void PrintTo(const ColourCountFault& fault, std::ostream* out) {
    *out << fault.bitCount << " bits, biClrUsed " << fault.clrUsed;
}

class BmpColourCountTest : public BmpReaderTest,
                           public ::testing::WithParamInterface<ColourCountFault> {};

TEST_P(BmpColourCountTest, IsRefusedWithTheDepthsMessage) {
    BmpFields bmp;
    bmp.bitCount = GetParam().bitCount;
    bmp.clrUsed = GetParam().clrUsed;
    // A full table of 256 entries, so the refusal comes from the count and not from missing table
    // bytes.
    bmp.palette.assign(1024, 0);
    bmp.pixels = {0, 0, 0, 0};
    EXPECT_EQ(Read(MakeBmp(bmp)), 0);
    EXPECT_EQ(Errors(), Error(GetParam().message));
}

const char* const monochromeMessage = "%s はモノクロファイルですが、色数が２色を超えています。";
const char* const sixteenMessage = "%s は１６色ファイルですが、色数が１６色を超えています。";
const char* const paletteMessage = "%s は２５６色ファイルですが、色数が２５６色を超えています。";

// Negative counts get the same message as counts that are too large. The extreme values would also
// overflow 32 bits if multiplied by the 4 bytes of an entry.
INSTANTIATE_TEST_SUITE_P(
    Counts, BmpColourCountTest,
    ::testing::Values(ColourCountFault{1, 3, monochromeMessage}, ColourCountFault{1, INT_MIN, monochromeMessage},
                      ColourCountFault{4, 17, sixteenMessage}, ColourCountFault{4, -1, sixteenMessage},
                      ColourCountFault{8, 300, paletteMessage}, ColourCountFault{8, INT_MAX, paletteMessage}),
    [](const auto& info) {
        const int32_t used = info.param.clrUsed;
        // Widened before negating, since -INT_MIN does not fit in 32 bits. A minus sign is not
        // allowed in a test name, so the word stands for it.
        return std::to_string(info.param.bitCount) + "Bits" + (used < 0 ? "Minus" : "") +
               std::to_string(used < 0 ? -int64_t(used) : used) + "Colours";
    });

TEST_F(BmpReaderTest, DepthIsCheckedBeforeTheColourCountAndTheCountBeforeTheTable) {
    BmpFields bmp;
    bmp.bitCount = 2;
    // Too many for any depth with a table, yet the unsupported depth must be the one reported.
    bmp.clrUsed = 300;
    EXPECT_EQ(Read(MakeBmp(bmp)), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{"bitcount=2 この画像形式はサポートしていません。"});

    reporter.failures.clear();
    bmp.bitCount = 4;
    bmp.clrUsed = 17; // and no table at all
    EXPECT_EQ(Read(MakeBmp(bmp)), 0);
    EXPECT_EQ(Errors(), Error(sixteenMessage));
}

TEST_F(BmpReaderTest, ColourTableCutShort) {
    BmpFields bmp;
    bmp.bitCount = 8;
    bmp.clrUsed = 16;
    // 63 of the 64 bytes that 16 entries need.
    bmp.palette.assign(4 * 15 + 3, 0);
    auto file = MakeBmp(bmp);
    EXPECT_EQ(Read(file), 0);
    EXPECT_EQ(Errors(), Error("%s のパレットデータが切れています。"));
}

TEST_F(BmpReaderTest, RowsCutShortKeepTheCompleteRowsPlaced) {
    auto file = Make24BitBmp(2, 3, Coordinates);
    file.resize(file.size() - 1); // the top row lacks a padding byte
    EXPECT_EQ(Read(file), 0);
    EXPECT_EQ(Errors(), Error("%s はデータが途中で切れています。"));
    // Two by three pixels start at column 31, row 30, so rows 30 and 31 hold the two complete file
    // rows.
    EXPECT_EQ(At(32, 30), Packed(1, 0, 0));
    EXPECT_EQ(At(32, 31), Packed(1, 1, 0));
    // The top row still has all its 6 pixel bytes, and its first pixel would be (0, 2, 0), but a
    // row lacking even padding is not placed.
    EXPECT_EQ(At(31, 32), 0u);
}

// A file cut after it was opened: its size promised rows that are no longer there.
TEST_F(BmpReaderTest, RowsCutAfterOpeningKeepOnlyTheRowsBeforeTheCut) {
    path = ScratchPath("picture.bmp");
    WriteWholeFile(path, Make24BitBmp(64, 64, Coordinates)); // rows of 192 bytes
    // Set up by hand, because Read leaves no moment between opening and decoding in which to cut
    // the file.
    workSize = 64;
    picture.assign(ColourBufferBytes(64), 0);
    OpenedBmpFile opened;
    ASSERT_TRUE(OpenBmpPath(path, opened, reporter));
    BmpFile& bmp = opened.bmp;
    // Leaves ten whole rows and 100 bytes of the eleventh.
    ASSERT_EQ(truncate(path.c_str(), 54 + 10 * 192 + 100), 0);
    EXPECT_FALSE(DecodeBmpPixels(bmp, path.c_str(), 64, picture.data(), reporter));
    EXPECT_EQ(Errors(), Error("%s はデータが途中で切れています。"));
    EXPECT_EQ(At(5, 9), Packed(5, 9, 0));
    // Column 5 of row 10 lies within those 100 bytes and must stay black all the same, as part of
    // an incomplete row.
    for (int y = 10; y < 64; ++y) EXPECT_EQ(At(5, y), 0u) << y;
}

TEST_F(BmpReaderTest, RowsOutsideTheWorkAreaAreStillRead) {
    auto file = Make24BitBmp(1, 100, Coordinates); // rows 82..99 fall above N = 64
    // Removes just row 99, which would not be visible anyway; the missing data must still be
    // reported.
    file.resize(file.size() - 4);
    EXPECT_EQ(Read(file), 0);
    EXPECT_EQ(Errors(), Error("%s はデータが途中で切れています。"));
}

// Rows are taken from bfOffBits when it lies beyond the colour table; earlier offsets
// (common in careless writers) are ignored as before.
TEST_F(BmpReaderTest, RowsStartAtAFurtherPixelOffset) {
    BmpFields gap;
    gap.offBits = 54 + 1024;
    gap.pixels = {1, 2, 3, 0};
    EXPECT_EQ(Read(MakeBmp(gap)), 1);
    EXPECT_EQ(At(31, 31), Packed(1, 2, 3));

    BmpFields table;
    table.bitCount = 8;
    table.clrUsed = 2;
    table.palette = Entries({0, Packed(4, 5, 6)});
    // Five bytes of gap after a table of two entries, so the rows start at 67, which is not a
    // multiple of four.
    table.offBits = 54 + 8 + 5;
    table.pixels = {1, 0, 0, 0};
    EXPECT_EQ(Read(MakeBmp(table)), 1);
    EXPECT_EQ(At(31, 31), Packed(4, 5, 6));

    BmpFields early;
    // Points into the headers, so the row is taken from byte 54 instead.
    early.offBits = 26;
    early.pixels = {7, 8, 9, 0};
    EXPECT_EQ(Read(MakeBmp(early)), 1);
    EXPECT_EQ(At(31, 31), Packed(7, 8, 9));
    EXPECT_TRUE(reporter.failures.empty());
}

// bfOffBits counts only where the rows fit between it and the file's end.
TEST_F(BmpReaderTest, PixelOffsetBeyondWhereTheRowsFitReadsThemAfterTheTable) {
    auto whole = Make24BitBmp(2, 2, Coordinates); // 54 + 2 rows of 8 bytes = 70 bytes
    // The rows need 16 bytes. From 55 they would end at 71, one past the end; at 70 nothing is
    // left; and adding 16 to the largest value would wrap round in 32 bits.
    for (uint32_t offBits : {0xFFFFFFFFu, 70u, 55u}) {
        reporter.failures.clear();
        auto file = whole;
        PatchU32(file, 10, offBits);
        EXPECT_EQ(Read(file), 1) << offBits;
        // Black is also what an untouched area holds, so the check of (32, 32) is the one that
        // proves the rows were read from the right place.
        EXPECT_EQ(At(31, 31), Packed(0, 0, 0)) << offBits;
        EXPECT_EQ(At(32, 32), Packed(1, 1, 0)) << offBits;
        EXPECT_TRUE(reporter.failures.empty()) << offBits;
    }
    // Where the rows do not fit after the table either, the file is cut short.
    auto cut = whole;
    // 15 bytes remain after the headers where 16 are needed.
    cut.resize(cut.size() - 1);
    PatchU32(cut, 10, 0xFFFFFFFFu);
    EXPECT_EQ(Read(cut), 0);
    EXPECT_EQ(Errors(), Error("%s はデータが途中で切れています。"));
}

TEST_F(BmpReaderTest, DirectoryCannotBeOpened) {
    // On Linux fopen can succeed on a directory, with only the reading failing; the message
    // expected is still the one for a file that cannot be opened.
    path = ScratchPath("folder.bmp");
    std::filesystem::create_directory(path);
    EXPECT_EQ(ReadPath(), -1);
    EXPECT_EQ(Errors(), Error("%s を開けません。"));
}

TEST_F(BmpReaderTest, DecodingRefusesASizeOpenBmpFileWouldNotAccept) {
    path = ScratchPath("picture.bmp");
    WriteWholeFile(path, Make24BitBmp(1, 1, Coordinates));
    OpenedBmpFile opened;
    ASSERT_TRUE(OpenBmpPath(path, opened, reporter));
    BmpFile& bmp = opened.bmp;
    workSize = 64;
    picture.assign(ColourBufferBytes(64), 0);
    // Changed after opening has accepted the file: decoding checks the size again itself and
    // reports it with the same message.
    bmp.info.width = INT_MAX;
    EXPECT_FALSE(DecodeBmpPixels(bmp, path.c_str(), 64, picture.data(), reporter));
    EXPECT_EQ(Errors(), Error(sizeMessage));
}

} // namespace
