// Which reader a file goes to, by content: BMP files keep the program's own reader, the BMP
// variants it refuses go to the platform, and a picture's name says nothing.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>

#include "window/seam_reporter.h"
#include "core/text_with_path.h"
#include "support/recording_ui.h"
#include "image/loading.h"
#include "image/picture_route.h"
#include "core/result_messages.h"
#include "support/picture_decoding.h"
#include "support/picture_fixtures.h"
#include "support/test_support.h"

namespace {

class PictureRouteTest : public EngineTest {};

// The path serves only to read the bytes; RoutePicture gets no name, so a file with a misleading
// extension is routed by its content alone.
PictureRoute RouteOf(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    return RoutePicture(bytes.data(), bytes.size());
}

// One 2 x 1 picture: red, then blue, left to right.
BmpFields RedBlue() {
    // Pixels are blue, green, red: 0, 0, 255 is red and 255, 0, 0 is blue. The last two zeros pad
    // the 6-byte row to 8, as BMP rows end on a multiple of four bytes.
    BmpFields bmp;
    bmp.width = 2;
    bmp.height = 1;
    bmp.pixels = {0, 0, 255, 255, 0, 0, 0, 0};
    return bmp;
}

// Each variant changes only the fields that make it one, so a wrong route points at that field.
// The info header size tells the versions apart: 124 is version 5, 108 version 4 and 12 the OS/2
// header, while 41 belongs to no known header and has to stay with the own reader.
TEST_F(PictureRouteTest, RouteByContent) {
    BmpFields plain = RedBlue();
    BmpFields version5 = RedBlue();
    version5.infoSize = 124;
    BmpFields version4 = RedBlue();
    version4.infoSize = 108;
    BmpFields topDown = RedBlue();
    // A negative height marks rows stored top first.
    topDown.height = -1;
    BmpFields rle = RedBlue();
    rle.bitCount = 8;
    // Compression 1 is run-length coding with 8 bits per pixel; 3, used below, means that colour
    // masks describe the pixel.
    rle.compression = 1;
    BmpFields bitFields = RedBlue();
    bitFields.bitCount = 16;
    bitFields.compression = 3;
    BmpFields zeroWidth = RedBlue();
    zeroWidth.width = 0;
    BmpFields os2 = RedBlue();
    os2.infoSize = 12;
    BmpFields unknownHeader = RedBlue();
    unknownHeader.infoSize = 41;
    struct Case {
        // The two letters BM are enough to claim a file for the own reader, even when the header
        // after them is cut short or damaged. A lone B is not, so it goes to the platform like
        // other content.
        const char* name;
        std::vector<uint8_t> bytes;
        PictureRoute route;
    } cases[] = {
        {"plain", MakeBmp(plain), PictureRoute::ownBmp},
        {"damaged size", MakeBmp(zeroWidth), PictureRoute::ownBmp},
        {"unknown header", MakeBmp(unknownHeader), PictureRoute::ownBmp},
        {"cut header", {'B', 'M', 1, 2, 3}, PictureRoute::ownBmp},
        {"version 5", MakeBmp(version5), PictureRoute::bmpVariant},
        {"version 4", MakeBmp(version4), PictureRoute::bmpVariant},
        {"OS/2", MakeBmp(os2), PictureRoute::bmpVariant},
        {"top-down", MakeBmp(topDown), PictureRoute::bmpVariant},
        {"RLE", MakeBmp(rle), PictureRoute::bmpVariant},
        {"bit fields", MakeBmp(bitFields), PictureRoute::bmpVariant},
        {"PNG bytes", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, PictureRoute::platform},
        {"text", {'B'}, PictureRoute::platform},
        {"empty", {}, PictureRoute::platform},
    };
    // The empty case may pass a null pointer with size 0, so the size has to be checked before the
    // first byte is read.
    for (const Case& c : cases) EXPECT_EQ(RoutePicture(c.bytes.data(), c.bytes.size()), c.route) << c.name;
}

// Masks that describe no pixel are refused before any decoder sees them: one decoder reads
// such a file as black, another refuses it.
TEST_F(PictureRouteTest, BitFieldMasksThatDescribeNoPixelAreDamaged) {
    // Lays each mask out as four bytes, lowest first, as a BMP stores it: 0xF800 becomes 00 F8 00
    // 00.
    const auto masks = [](std::initializer_list<uint32_t> values) {
        std::vector<uint8_t> bytes;
        for (const uint32_t v : values)
            for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
        return bytes;
    };
    // Compression 3 comes with three masks, 6 with a fourth for alpha. In 5-6-5 the masks share no
    // bit and together fill 0xFFFF. A colour mask of zero is damage, but an alpha mask of zero
    // only means no alpha. 0x1F0000 starts at bit 16, outside a 16-bit pixel, and 0xFFFF0000
    // covers the red bits 16 to 23 again. With only two masks in the file there is nothing
    // complete to judge, so the route stays bmpVariant.
    struct Case {
        const char* name;
        uint16_t bitCount;
        uint32_t compression;
        std::vector<uint8_t> masks;
        PictureRoute route;
    } cases[] = {
        {"5-6-5", 16, 3, masks({0xF800, 0x07E0, 0x001F}), PictureRoute::bmpVariant},
        {"8-8-8 and alpha", 32, 6, masks({0xFF0000, 0xFF00, 0xFF, 0xFF000000}), PictureRoute::bmpVariant},
        {"no alpha", 32, 6, masks({0xFF0000, 0xFF00, 0xFF, 0}), PictureRoute::bmpVariant},
        {"all zero", 16, 3, masks({0, 0, 0}), PictureRoute::damagedBitFields},
        {"one zero", 32, 3, masks({0xFF0000, 0, 0xFF}), PictureRoute::damagedBitFields},
        {"overlapping", 16, 3, masks({0xF800, 0xFFFF, 0x001F}), PictureRoute::damagedBitFields},
        {"gaps", 32, 3, masks({0xF0F000, 0xFF00, 0xFF}), PictureRoute::damagedBitFields},
        {"past the pixel", 16, 3, masks({0x1F0000, 0x07E0, 0x001F}), PictureRoute::damagedBitFields},
        {"alpha over red", 32, 6, masks({0xFF0000, 0xFF00, 0xFF, 0xFFFF0000}), PictureRoute::damagedBitFields},
        {"masks cut off", 16, 3, masks({0, 0}), PictureRoute::bmpVariant},
    };
    for (const Case& c : cases) {
        BmpFields bmp = RedBlue();
        bmp.bitCount = c.bitCount;
        bmp.compression = c.compression;
        bmp.palette = c.masks; // the bytes right after the header
        // Without pixels the file ends after the masks. Otherwise the cut-off case would find its
        // third mask in the pixel bytes.
        bmp.pixels.clear();
        const std::vector<uint8_t> bytes = MakeBmp(bmp);
        EXPECT_EQ(RoutePicture(bytes.data(), bytes.size()), c.route) << c.name;
    }
    // The same all-zero masks once more through a whole load, to see that the route ends in a
    // failed read and exactly one message, the one for damaged data.
    BmpFields zero = RedBlue();
    zero.bitCount = 16;
    zero.compression = 3;
    zero.palette = masks({0, 0, 0});
    const std::string path = ScratchPath("masks.bmp");
    WriteWholeFile(path, MakeBmp(zero));
    Picture picture;
    EXPECT_FALSE(ReadTarget(path.c_str(), 0, picture, state.reporter));
    EXPECT_EQ(ui.Texts(UiEventKind::errorMessage),
              std::vector<std::string>{TextWithPath("%s は BMP ファイルですが、データが壊れています。", path.c_str())});
}

TEST_F(PictureRouteTest, PngNamedBmpOpensAsPng) {
    const std::string path = ScratchPath("photo.bmp");
    // Written as .png and renamed afterwards, so that real PNG bytes stand behind a .bmp name.
    SaveFixture(Fixture16(1, 1, 3, {65535, 0, 0}), ScratchPath("photo.png"));
    std::filesystem::rename(ScratchPath("photo.png"), path);
    ASSERT_EQ(RouteOf(path), PictureRoute::platform);
    const DecodedPicture d = DecodeFile(path, 4);
    ASSERT_TRUE(d.result);
    EXPECT_EQ(d.info.formatName, "PNG");
    // The 16-bit red sample 65535 comes back as 255, in the last place because Bgr holds blue
    // first.
    EXPECT_EQ(d.At(0, 0), (Bgr{0, 0, 255}));
}

// The variants other programs write decode through the platform, upright.
TEST_F(PictureRouteTest, BmpVariantsDecodeThroughThePlatform) {
    BmpFields topDown = RedBlue();
    // Two rows that differ, so an upside-down result shows: it would give green and white where
    // red and blue are expected.
    topDown.height = -2;
    topDown.pixels = {0, 0, 255, 255, 0, 0, 0, 0,   // top row: red, blue
                      0, 255, 0, 255, 255, 255, 0, 0}; // bottom row: green, white
    BmpFields rle = RedBlue();
    rle.bitCount = 8;
    rle.compression = 1;
    // The palette holds just two entries of four bytes, red and blue. A count of 0 would stand for
    // all 256 colours of an 8-bit picture, and the pixel data would be taken for palette.
    rle.clrUsed = 2;
    rle.palette = {0, 0, 255, 0, 255, 0, 0, 0};
    rle.pixels = {1, 0, 1, 1, 0, 0, 0, 1}; // one of colour 0, one of colour 1, end of line, end
    struct Case {
        const char* name;
        BmpFields bmp;
        std::vector<Bgr> top;
    } cases[] = {
        {"top-down", topDown, {{0, 0, 255}, {255, 0, 0}}},
        {"RLE8", rle, {{0, 0, 255}, {255, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ScratchPath("variant.bmp");
        WriteWholeFile(path, MakeBmp(c.bmp));
        // Checked before decoding, so that a pass can't come from a file the own reader would have
        // taken.
        ASSERT_EQ(RouteOf(path), PictureRoute::bmpVariant);
        const DecodedPicture d = DecodeFile(path, 4);
        ASSERT_TRUE(d.result) << d.result.code;
        EXPECT_EQ(d.info.formatName, "BMP");
        EXPECT_EQ(d.At(0, 0), c.top[0]);
        EXPECT_EQ(d.At(1, 0), c.top[1]);
    }
}

// Whole loads: a target and a background of other formats; a variant the platform cannot
// read either keeps the own reader's message, and a picture a decoder refuses names its file.
TEST_F(PictureRouteTest, LoadsGoByContent) {
    const std::string png = ScratchPath("target.png"), jpeg = ScratchPath("background.jpg");
    SaveFixture(Fixture16(2, 1, 3, {65535, 0, 0, 0, 0, 65535}), png);
    SaveFixture(RgbFixture(2, 1, [](int, int) { return Rgb{0, 255, 0}; }), jpeg, "Q=100");
    Picture picture;
    ASSERT_TRUE(ReadTarget(png.c_str(), 0, picture, state.reporter));
    EXPECT_EQ(picture.workSize, 64);
    EXPECT_EQ(picture.sourceWidth, 2);
    // The work area is 64 pixels square with rows of 3 * 64 = 192 bytes, bottom row first.
    // PictureBottom and PictureLeft give the row and column where the small picture starts inside
    // it; as it is one pixel high, its bottom row is also its top row.
    const uint8_t* row = picture.targetPixels + 3 * 64 * PictureBottom(64, 1) + 3 * PictureLeft(64, 2);
    EXPECT_EQ((Bgr{row[0], row[1], row[2]}), (Bgr{0, 0, 255}));
    ASSERT_TRUE(ReadBackground(jpeg.c_str(), picture, state.reporter));
    row = picture.backgroundPixels + 3 * 64 * PictureBottom(64, 1) + 3 * PictureLeft(64, 1);
    // JPEG is lossy even at quality 100, so the three channel differences from pure green may add
    // up to 6: blue 2, green 253, red 1 gives 2 + 2 + 1 = 5.
    EXPECT_LE(std::abs(row[1] - 255) + row[0] + row[2], 6);
    // Nothing has been reported up to here, so the list compared at the end comes from the two
    // failing loads alone.
    EXPECT_TRUE(ui.Texts(UiEventKind::errorMessage).empty());

    BmpFields garbled = RedBlue();
    // The version 5 header makes this a variant, and the negative width makes it unreadable.
    garbled.infoSize = 124;
    garbled.width = -5;
    const std::string variant = ScratchPath("garbled.bmp");
    WriteWholeFile(variant, MakeBmp(garbled));
    EXPECT_FALSE(ReadTarget(variant.c_str(), 0, picture, state.reporter));
    const std::string cut = ScratchPath("cut.png");
    std::vector<uint8_t> bytes = ReadWholeFile(png);
    // The closing IEND chunk of a PNG takes 12 bytes, so this removes it and the last 8 bytes of
    // the chunk before. The signature at the front stays, and the file still counts as a PNG.
    bytes.resize(bytes.size() - 20);
    WriteWholeFile(cut, bytes);
    EXPECT_FALSE(ReadTarget(cut.c_str(), 0, picture, state.reporter));
    EXPECT_EQ(ui.Texts(UiEventKind::errorMessage),
              (std::vector<std::string>{TextWithPath("%s は Windows の Bitmap ファイルではありません。", variant.c_str()),
                                        TextWithPath("%s は PNG ファイルですが、データが壊れています。", cut.c_str())}));
}

// Overwritten in place between its opening and the end of its read, a file may have given old
// rows and new ones: it is refused whichever reader read it.
TEST_F(PictureRouteTest, FileWrittenToWhileReadIsRefused) {
    // Writes the file's own bytes over it when the read announces itself.
    struct Overwriter final : ProgressReporter {
        std::string path;
        std::vector<Result> failures;
        void Progress(const ProgressAnnouncement& step) override {
            // Other announcements pass untouched, so the rewrite falls at the start of the
            // target's read.
            if (step.text != ProgressText::readingTarget) return;
            const std::vector<uint8_t> bytes = ReadWholeFile(path);
            // Mode r+b writes in place without emptying the file first. Size and content stay as
            // they were, so only the file's times can give the rewrite away.
            std::FILE* file = std::fopen(path.c_str(), "r+b");
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        void Failure(const Result& result) override { failures.push_back(result); }
    };
    SaveFixture(RgbFixture(8, 8, [](int x, int y) { return Rgb{uint8_t(x), uint8_t(y), 9}; }), ScratchPath("p.png"));
    // The PNG goes through the platform's decoder and the BMP through the own reader, so both
    // paths have to notice the change.
    for (const std::string& path : {ScratchPath("p.png"), ScratchPath("p.bmp")}) {
        SCOPED_TRACE(path);
        if (path.ends_with(".bmp")) WriteWholeFile(path, MakeBmp(RedBlue()));
        // Long ago, so the rewrite's time differs on any clock.
        const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
        // This has to come after the file is written, since writing sets the modification time
        // anew.
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), longAgo, 0), 0);
        Overwriter reporter;
        reporter.path = path;
        Picture picture;
        const Result read = ReadTarget(path.c_str(), 0, picture, reporter);
        EXPECT_TRUE(read.Is(ReadError::changedWhileRead)) << read.code;
        // The failure is reported once, not again by an outer step, and the picture stays unloaded
        // although the rows read were intact.
        ASSERT_EQ(reporter.failures.size(), 1u);
        EXPECT_EQ(MessageOf(reporter.failures[0]).text, "%s は読み込み中に変更されました。");
        EXPECT_FALSE(picture.Loaded());
    }
}

} // namespace
