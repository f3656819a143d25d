// Decoding pictures of every format through the platform seam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "image/bmp_reader.h"
#include "image/picture.h"
#include "core/result_messages.h"
#include "support/picture_decoding.h"
#include "support/picture_fixtures.h"
#include "support/test_support.h"

namespace {

class PictureDecodeTest : public EngineTest {};

std::vector<uint8_t> Floats(const std::vector<float>& values) {
    std::vector<uint8_t> bytes(values.size() * sizeof(float));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

FixturePicture Fixture8(int width, int height, int bands, std::vector<uint8_t> samples) {
    FixturePicture p;
    p.width = width;
    p.height = height;
    p.bands = bands;
    p.samples = std::move(samples);
    return p;
}

// y from the bottom, as Make24BitBmp takes it.
Bgr Pattern(int x, int y) {
    return Bgr{uint8_t(x * 37 + y * 11), uint8_t(x * 5 + y * 71), uint8_t(x * 13 ^ y * 29)};
}

int LargestDifference(Bgr a, Bgr b) {
    return std::max({std::abs(a.b - b.b), std::abs(a.g - b.g), std::abs(a.r - b.r)});
}

// The same picture as a BMP through the program's own reader and as a PNG through the seam
// lands on the same bytes of the work area, cropped or not.
TEST_F(PictureDecodeTest, PlacementEqualsTheBmpReaders) {
    struct Case { int w, h, n; } cases[] = {{5, 3, 8}, {20, 10, 8}, {9, 9, 8}, {7, 30, 16}, {64, 64, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " into " << c.n);
        const std::string bmpPath = ScratchPath("p.bmp"), pngPath = ScratchPath("p.png");
        WriteWholeFile(bmpPath, Make24BitBmp(c.w, c.h, Pattern));
        FixturePicture png = Fixture8(c.w, c.h, 3, {});
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const Bgr v = Pattern(x, c.h - 1 - y);
                png.samples.insert(png.samples.end(), {v.r, v.g, v.b});
            }
        SaveFixture(png, pngPath);

        std::vector<uint8_t> fromBmp(3 * size_t(c.n) * c.n, 0);
        OpenedBmpFile opened;
        ASSERT_TRUE(OpenBmpPath(bmpPath, opened, SilentReporter()));
        ASSERT_TRUE(DecodeBmpPixels(opened.bmp, bmpPath.c_str(), c.n, fromBmp.data(), SilentReporter()));

        const DecodedPicture fromPng = DecodeFile(pngPath, c.n);
        ASSERT_TRUE(fromPng.result) << fromPng.result.code;
        EXPECT_EQ(fromPng.info.width, c.w);
        EXPECT_EQ(fromPng.info.height, c.h);
        EXPECT_EQ(fromPng.info.formatName, "PNG");
        EXPECT_EQ(fromPng.pixels, fromBmp);
    }
}

// Every sample kind arrives as 8-bit B, G, R: 16-bit rounded (v * 255 / 65535 + 0.5, which
// neither truncation nor the high byte gives for 129, 700 and 65407), float clamped, alpha
// over black, palettes expanded.
TEST_F(PictureDecodeTest, SampleKindsArriveAsEightBitBgr) {
    const std::vector<uint16_t> rounding = {129, 700, 65407};
    struct Case {
        const char* name;
        FixturePicture picture;
        std::string options;
        std::vector<Bgr> expected; // the top row, left to right
    } cases[] = {
        {"grey.png", Fixture8(3, 1, 1, {0, 77, 255}), "", {{0, 0, 0}, {77, 77, 77}, {255, 255, 255}}},
        {"grey16.png", Fixture16(3, 1, 1, rounding), "", {{1, 1, 1}, {3, 3, 3}, {255, 255, 255}}},
        {"rgb16.png", Fixture16(1, 1, 3, rounding), "", {{255, 3, 1}}},
        {"rgb16.tif", Fixture16(1, 1, 3, rounding), "", {{255, 3, 1}}},
        {"greyalpha.png", Fixture8(2, 1, 2, {200, 128, 200, 0}), "", {{100, 100, 100}, {0, 0, 0}}},
        {"rgba.png", Fixture8(2, 1, 4, {255, 100, 0, 128, 10, 20, 30, 0}), "", {{0, 50, 128}, {0, 0, 0}}},
        {"rgba16.png", Fixture16(1, 1, 4, {65535, 700, 0, 32768}), "", {{0, 1, 128}}},
        {"rgba.tif", Fixture8(1, 1, 4, {255, 255, 255, 51}), "", {{51, 51, 51}}},
        {"palette.png", Fixture8(3, 1, 3, {255, 0, 0, 0, 255, 0, 10, 20, 30}), "palette",
         {{0, 0, 255}, {0, 255, 0}, {30, 20, 10}}},
        {"colours.gif", Fixture8(2, 1, 3, {255, 0, 0, 0, 0, 255}), "", {{0, 0, 255}, {255, 0, 0}}},
    };
    FixturePicture floats;
    floats.width = 1;
    floats.bytesPerSample = 4;
    floats.samples = Floats({0.5f, 1.5f, -1.0f});
    const Case floatCase = {"float.tif", floats, "", {{0, 255, 128}}};

    auto check = [&](const Case& c) {
        SCOPED_TRACE(c.name);
        const std::string path = ScratchPath(c.name);
        SaveFixture(c.picture, path, c.options);
        const DecodedPicture d = DecodeFile(path, 8);
        ASSERT_TRUE(d.result) << d.result.code;
        ASSERT_EQ(d.info.width, int(c.expected.size()));
        for (size_t x = 0; x < c.expected.size(); ++x) EXPECT_EQ(d.At(int(x), 0), c.expected[x]) << x;
    };
    for (const Case& c : cases) check(c);
    check(floatCase);
}

// Samples wider than 8 bits are kept as 16-bit B, G, R beside the bytes: 16-bit as they are,
// alpha over black, float clamped and scaled; an 8-bit file says it has nothing to keep.
TEST_F(PictureDecodeTest, WideSamplesAreKeptInSixteenBits) {
    FixturePicture floats;
    floats.width = 1;
    floats.bytesPerSample = 4;
    floats.samples = Floats({0.5f, 1.5f, -1.0f});
    struct Case {
        const char* name;
        FixturePicture picture;
        std::vector<uint16_t> expected; // the top-left pixel's B, G, R
    } cases[] = {
        {"grey16.png", Fixture16(1, 1, 1, {700}), {700, 700, 700}},
        {"rgb16.png", Fixture16(1, 1, 3, {129, 700, 65407}), {65407, 700, 129}},
        {"rgb16.tif", Fixture16(1, 1, 3, {129, 700, 65407}), {65407, 700, 129}},
        {"rgba16.png", Fixture16(1, 1, 4, {65535, 700, 0, 32768}), {0, 350, 32768}},
        {"float.tif", floats, {0, 65535, 32768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ScratchPath(c.name);
        SaveFixture(c.picture, path);
        const DecodedPicture d = DecodeFile(path, 8);
        ASSERT_TRUE(d.result) << d.result.code;
        EXPECT_TRUE(d.info.deepSamples);
        EXPECT_EQ(d.DeepAt(0, 0), c.expected);
    }
    const std::string bytes = ScratchPath("rgb.png");
    SaveFixture(Fixture8(1, 1, 3, {1, 2, 3}), bytes);
    const DecodedPicture d = DecodeFile(bytes, 8);
    ASSERT_TRUE(d.result) << d.result.code;
    EXPECT_FALSE(d.info.deepSamples);
}

// An animation or a multi-page TIFF gives its first frame.
TEST_F(PictureDecodeTest, FirstFrameOfSeveral) {
    for (const char* name : {"frames.gif", "pages.tif"}) {
        SCOPED_TRACE(name);
        // Two frames of 1 x 1: red, then blue.
        FixturePicture frames = Fixture8(1, 2, 3, {255, 0, 0, 0, 0, 255});
        frames.pageHeight = 1;
        const std::string path = ScratchPath(name);
        SaveFixture(frames, path);
        const DecodedPicture d = DecodeFile(path, 4);
        ASSERT_TRUE(d.result) << d.result.code;
        EXPECT_EQ(d.info.height, 1);
        EXPECT_EQ(d.At(0, 0), (Bgr{0, 0, 255}));
    }
}

// A CMYK JPEG (as print workflows write, Adobe inverted) arrives as its naive RGB:
// (1 - C)(1 - K), (1 - M)(1 - K), (1 - Y)(1 - K).
TEST_F(PictureDecodeTest, CmykJpeg) {
    FixturePicture cmyk;
    cmyk.width = 16;
    cmyk.height = 8;
    cmyk.bands = 4;
    cmyk.cmyk = true;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            cmyk.samples.insert(cmyk.samples.end(), x < 8 ? std::initializer_list<uint8_t>{255, 0, 0, 0}
                                                          : std::initializer_list<uint8_t>{0, 64, 0, 128});
    const std::string path = ScratchPath("cmyk.jpg");
    SaveFixture(cmyk, path, "Q=100");
    const DecodedPicture d = DecodeFile(path, 16);
    ASSERT_TRUE(d.result) << d.result.code;
    EXPECT_EQ(d.info.formatName, "JPEG");
    EXPECT_LE(LargestDifference(d.At(3, 3), Bgr{255, 255, 0}), 2);
    // 127 * (191 / 255) = 95.1
    EXPECT_LE(LargestDifference(d.At(12, 3), Bgr{127, 95, 127}), 2);
}

// A phone picture: a JPEG whose EXIF orientation says how to turn it comes in upright. The
// stored picture is 3 x 2 cells A B C / D E F of 8 x 8 pixels.
TEST_F(PictureDecodeTest, EveryExifOrientationComesInUpright) {
    const Bgr cell[6] = {{0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {0, 255, 255}};
    const char* upright[9] = {nullptr, "ABC/DEF", "CBA/FED", "FED/CBA", "DEF/ABC",
                              "AD/BE/CF", "DA/EB/FC", "FC/EB/DA", "CF/BE/AD"};
    FixturePicture stored = Fixture8(24, 16, 3, {});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            const Bgr c = cell[(y / 8) * 3 + x / 8];
            stored.samples.insert(stored.samples.end(), {c.r, c.g, c.b});
        }
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(testing::Message() << "orientation " << orientation);
        stored.orientation = orientation;
        const std::string path = ScratchPath("phone.jpg");
        SaveFixture(stored, path, "Q=100");
        const DecodedPicture d = DecodeFile(path, 32);
        ASSERT_TRUE(d.result) << d.result.code;
        const std::string layout = upright[orientation];
        const int columns = int(layout.find('/'));
        EXPECT_EQ(d.info.width, 8 * columns);
        EXPECT_EQ(d.info.height, 8 * int((layout.size() + 1) / (columns + 1)));
        for (size_t i = 0, row = 0, column = 0; i < layout.size(); ++i) {
            if (layout[i] == '/') {
                ++row;
                column = 0;
                continue;
            }
            const Bgr got = d.At(int(8 * column + 4), int(8 * row + 4));
            EXPECT_LE(LargestDifference(got, cell[layout[i] - 'A']), 8)
                << "cell " << layout[i] << " at row " << row << ", column " << column;
            ++column;
        }
    }
}

// Turned and cropped at once: a tagged TIFF decodes to the bytes of the same picture turned
// by libvips' own autorot and saved without a tag, into a work area smaller than the picture
// and into one larger.
TEST_F(PictureDecodeTest, TurnedPicturesCropLikeUprightOnes) {
    FixturePicture stored = Fixture8(9, 5, 3, {});
    for (int i = 0; i < 9 * 5 * 3; ++i) stored.samples.push_back(uint8_t(i * 7 + 3));
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(testing::Message() << "orientation " << orientation);
        stored.orientation = orientation;
        const std::string tagged = ScratchPath("tagged.tif"), turned = ScratchPath("turned.tif");
        SaveFixture(stored, tagged);
        SaveAutorotated(tagged, turned);
        for (int32_t n : {4, 16}) {
            const DecodedPicture a = DecodeFile(tagged, n), b = DecodeFile(turned, n);
            ASSERT_TRUE(a.result);
            ASSERT_TRUE(b.result);
            EXPECT_EQ(a.info.width, b.info.width);
            EXPECT_EQ(a.info.height, b.info.height);
            EXPECT_EQ(a.pixels, b.pixels) << "n " << n;
        }
    }
}

TEST_F(PictureDecodeTest, ProfileAndResolutionAreRead) {
    FixturePicture p = Fixture8(1, 1, 3, {1, 2, 3});
    p.icc = SrgbProfile();
    p.dpi = 300.0;
    ASSERT_FALSE(p.icc.empty());
    const std::string path = ScratchPath("profiled.tif");
    SaveFixture(p, path);
    const DecodedPicture d = DecodeFile(path, 4);
    ASSERT_TRUE(d.result);
    EXPECT_EQ(d.info.iccProfile, p.icc);
    EXPECT_NEAR(d.info.dpiX, 300.0, 1e-4);
    EXPECT_NEAR(d.info.dpiY, 300.0, 1e-4);

    // No resolution in the file: none reported.
    const std::string plain = ScratchPath("plain.png");
    SaveFixture(Fixture8(1, 1, 3, {1, 2, 3}), plain);
    const DecodedPicture none = DecodeFile(plain, 4);
    EXPECT_EQ(none.info.dpiX, 0.0);
    EXPECT_TRUE(none.info.iccProfile.empty());
}

// A damaged file of a known format: the format is named; the header may still open.
TEST_F(PictureDecodeTest, DamagedFilesNameTheirFormat) {
    struct Case { const char* name; const char* format; } cases[] = {
        {"cut.png", "PNG"}, {"cut.jpg", "JPEG"}, {"cut.tif", "TIFF"}, {"cut.gif", "GIF"},
        {"cut.webp", "WebP"}, {"cut.heic", "HEIF"}, {"cut.jxl", "JPEG XL"},
    };
    FixturePicture noise = Fixture8(64, 64, 3, {});
    for (int i = 0; i < 64 * 64 * 3; ++i) noise.samples.push_back(uint8_t((i * 2654435761u) >> 13));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ScratchPath(c.name);
        SaveFixture(noise, path);
        std::vector<uint8_t> bytes = ReadWholeFile(path);
        bytes.resize(bytes.size() * 6 / 10);
        WriteWholeFile(path, bytes);
        const DecodedPicture d = DecodeFile(path, 64);
        EXPECT_TRUE(d.result.Is(ReadError::damagedPicture)) << d.result.code;
        EXPECT_EQ(d.result.path, path);
        EXPECT_EQ(MessageOf(d.result).text, std::string("%s は ") + c.format + " ファイルですが、データが壊れています。");
    }
}

// What no decoder of this program takes, whatever its name, and what cannot be opened.
TEST_F(PictureDecodeTest, UnreadableFiles) {
    WriteWholeFile(ScratchPath("text.png"), {'h', 'e', 'l', 'l', 'o', '\n'});
    WriteWholeFile(ScratchPath("table.csv"), {'1', ',', '2', '\n', '3', ',', '4', '\n'});
    WriteWholeFile(ScratchPath("empty.jpg"), {});
    // Formats libvips reads but the program does not: their loaders stay blocked.
    WriteWholeFile(ScratchPath("grey.ppm"), {'P', '5', '\n', '1', ' ', '1', '\n', '2', '5', '5', '\n', 7});
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
    WriteWholeFile(ScratchPath("shape.svg"), std::vector<uint8_t>(svg.begin(), svg.end()));
    for (const char* name : {"text.png", "table.csv", "empty.jpg", "grey.ppm", "shape.svg"}) {
        OpenedPictureFile picture;
        const Result opened = OpenPictureFile(ScratchPath(name), picture);
        EXPECT_TRUE(opened.Is(ReadError::unknownFormat)) << name;
        EXPECT_EQ(MessageOf(opened).text, "%s は読み込めない画像形式です。");
    }
    OpenedPictureFile picture;
    const Result missing = OpenPictureFile(ScratchPath("missing.png"), picture);
    EXPECT_TRUE(missing.Is(ReadError::cannotOpen));
    EXPECT_EQ(MessageOf(missing).text, "%s を開けません。");
}

// The JPEG's frame header says width x height; nothing else is needed to refuse it.
TEST_F(PictureDecodeTest, MoreThanTwoToTheThirtyOnePixelsIsRefusedBeforeDecoding) {
    const std::string small = ScratchPath("small.jpg");
    SaveFixture(Fixture8(1, 1, 3, {1, 2, 3}), small);
    const std::vector<uint8_t> jpeg = ReadWholeFile(small);
    struct Case { uint16_t w, h; bool refused; } cases[] = {{65000, 65000, true}, {65000, 33039, true}, {65000, 33038, false}};
    for (const Case& c : cases) {
        std::vector<uint8_t> patched = jpeg;
        for (size_t i = 2; i + 8 < patched.size(); ++i)
            if (patched[i] == 0xFF && patched[i + 1] == 0xC0) {
                patched[i + 5] = uint8_t(c.h >> 8), patched[i + 6] = uint8_t(c.h);
                patched[i + 7] = uint8_t(c.w >> 8), patched[i + 8] = uint8_t(c.w);
                break;
            }
        const std::string path = ScratchPath("huge.jpg");
        WriteWholeFile(path, patched);
        OpenedPictureFile opened;
        const Result result = OpenPictureFile(path, opened);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(result.Is(ReadError::tooManyPixels), c.refused);
        if (c.refused)
            EXPECT_EQ(MessageOf(result).text, "%s は画素数が許容範囲（ 2147483648 画素 ）を超えています。");
        else
            EXPECT_EQ(opened.picture.info.width, c.w);
    }
}

} // namespace
