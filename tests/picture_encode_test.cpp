// Writing rendered rows in every format and reading them back.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "image/picture_file.h"
#include "image/picture_writer.h"
#include "image/picture.h"
#include "core/result_messages.h"
#include "support/picture_decoding.h"
#include "support/picture_fixtures.h"
#include "support/test_support.h"

namespace {

class PictureEncodeTest : public EngineTest {
protected:
    // Rendered rows, bottom first, with the BMP row padding: a smooth picture, so lossy
    // formats keep close to it, with a sharp corner mark.
    void Render(int32_t width, int32_t height) {
        rows.width = width;
        rows.height = height;
        rows.stride = BmpRowBytes(width);
        pixels.assign(rows.stride * height, 0xEE);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                uint8_t* p = pixels.data() + rows.stride * y + 3 * x;
                p[0] = uint8_t(40 + 4 * x);
                p[1] = uint8_t(60 + 3 * y);
                p[2] = uint8_t(200 - 2 * x - y);
            }
        rows.firstRow = pixels.data();
    }
    // The rendered colour of (x, y from the top).
    Bgr Rendered(int32_t x, int32_t y) const {
        const uint8_t* p = pixels.data() + rows.stride * (rows.height - 1 - y) + 3 * x;
        return {p[0], p[1], p[2]};
    }
    // The largest channel difference between the rendered rows and the file read back.
    int LargestDifference(const DecodedPicture& d) const {
        int largest = 0;
        for (int32_t y = 0; y < rows.height; ++y)
            for (int32_t x = 0; x < rows.width; ++x) {
                const Bgr a = d.At(x, y), b = Rendered(x, y);
                largest = std::max({largest, std::abs(a.b - b.b), std::abs(a.g - b.g), std::abs(a.r - b.r)});
            }
        return largest;
    }
    SaveRegion rows{};
    std::vector<uint8_t> pixels;
};

// Lossless formats give every byte back; the lossy ones stay within a tolerance of about
// twice the largest difference measured on this smooth picture at the default quality 92
// (JPEG 3, WebP 6, HEIC 2, AVIF 2, JPEG XL 10).
TEST_F(PictureEncodeTest, RoundTripPerFormat) {
    struct Case {
        PictureFormat format;
        const char* readAs;
        int tolerance;
    } cases[] = {
        {PictureFormat::png, "PNG", 0},   {PictureFormat::tiff, "TIFF", 0},
        {PictureFormat::jpeg, "JPEG", 6}, {PictureFormat::webp, "WebP", 12},
        {PictureFormat::heic, "HEIF", 5}, {PictureFormat::avif, "AVIF", 5},
        {PictureFormat::jxl, "JPEG XL", 20},
    };
    Render(33, 21);
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatDisplayName(c.format));
        // The temporary name of an atomic write has no picture extension.
        const std::string path = ScratchPath("result.tmp");
        PictureOutput output;
        output.format = c.format;
        ASSERT_TRUE(EncodeRows(path.c_str(), rows, output));
        const DecodedPicture d = DecodeFile(path, 64);
        ASSERT_TRUE(d.result) << d.result.code;
        EXPECT_EQ(d.info.formatName, c.readAs);
        EXPECT_EQ(d.info.width, rows.width);
        EXPECT_EQ(d.info.height, rows.height);
        EXPECT_LE(LargestDifference(d), c.tolerance);
    }
}

// A profile goes out byte for byte and the resolution is kept (PNG in whole pixels per
// metre, within half of one: 0.0127 dpi; JPEG in whole dots per inch).
// The smallest profile a reader takes: its header alone, which compresses to a few bytes.
std::vector<uint8_t> HeaderOnlyProfile() {
    std::vector<uint8_t> profile(132, 0);
    const auto put = [&](size_t at, const char* text) { std::copy(text, text + 4, profile.begin() + std::ptrdiff_t(at)); };
    profile[3] = 132;
    put(12, "mntr");
    put(16, "RGB ");
    put(20, "XYZ ");
    put(36, "acsp");
    return profile;
}

TEST_F(PictureEncodeTest, ProfileAndResolutionAreCarried) {
    Render(4, 3);
    PictureOutput output;
    output.dpiX = 300.0;
    output.dpiY = 150.0;
    const std::vector<uint8_t> srgb = SrgbProfile();
    ASSERT_FALSE(srgb.empty());
    for (const auto& [profile, format] : {std::pair{srgb, PictureFormat::png}, {srgb, PictureFormat::jpeg},
                                          {srgb, PictureFormat::tiff}, {HeaderOnlyProfile(), PictureFormat::png}}) {
        SCOPED_TRACE(std::string(FormatDisplayName(format)) + " " + std::to_string(profile.size()));
        output.iccProfile = profile;
        output.format = format;
        const std::string path = ScratchPath("profiled");
        ASSERT_TRUE(EncodeRows(path.c_str(), rows, output));
        const DecodedPicture d = DecodeFile(path, 4);
        ASSERT_TRUE(d.result);
        EXPECT_EQ(d.info.iccProfile, output.iccProfile);
        EXPECT_NEAR(d.info.dpiX, 300.0, 0.013);
        EXPECT_NEAR(d.info.dpiY, 150.0, 0.013);
    }
}

// The output is written upright (a TIFF with orientation 1), so a turned phone picture saved
// again reads back as it was shown.
TEST_F(PictureEncodeTest, TurnedInputIsWrittenUprightWithoutTag) {
    FixturePicture stored;
    stored.width = 3;
    stored.height = 2;
    stored.orientation = 6;
    for (int i = 0; i < 18; ++i) stored.samples.push_back(uint8_t(i * 14));
    const std::string input = ScratchPath("turned.tif");
    SaveFixture(stored, input);
    const DecodedPicture in = DecodeFile(input, 4);
    ASSERT_TRUE(in.result);
    // The work area's region of the picture, as the trimmed save writes it.
    rows.width = in.info.width;
    rows.height = in.info.height;
    rows.stride = 3 * 4;
    rows.firstRow = in.pixels.data() + rows.stride * PictureBottom(4, rows.height) + 3 * PictureLeft(4, rows.width);
    PictureOutput output;
    output.format = PictureFormat::tiff;
    const std::string path = ScratchPath("saved.tif");
    ASSERT_TRUE(EncodeRows(path.c_str(), rows, output));
    const DecodedPicture out = DecodeFile(path, 4);
    ASSERT_TRUE(out.result);
    EXPECT_EQ(out.info.width, 2);
    EXPECT_EQ(out.pixels, in.pixels);
}

TEST_F(PictureEncodeTest, QualityTradesSizeForFidelity) {
    Render(64, 48);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(pixels[i] + (i * 2654435761u >> 27));
    PictureOutput output;
    output.format = PictureFormat::jpeg;
    output.quality = 10;
    ASSERT_TRUE(EncodePicture(ScratchPath("low.jpg"), rows, output));
    output.quality = 100;
    ASSERT_TRUE(EncodePicture(ScratchPath("high.jpg"), rows, output));
    EXPECT_LT(std::filesystem::file_size(ScratchPath("low.jpg")) * 2,
              std::filesystem::file_size(ScratchPath("high.jpg")));
    EXPECT_GT(LargestDifference(DecodeFile(ScratchPath("low.jpg"), 64)),
              LargestDifference(DecodeFile(ScratchPath("high.jpg"), 64)));
}

TEST_F(PictureEncodeTest, FailuresLeaveNothing) {
    Render(2, 2);
    PictureOutput output;
    const std::string nowhere = ScratchPath("missing/result.png");
    const Result noFolder = EncodeRows(nowhere.c_str(), rows, output);
    EXPECT_TRUE(noFolder.Is(WriteError::folderMissing));
    EXPECT_EQ(noFolder.systemError, ENOENT);

    // BMP is the program's own writer, never the platform's.
    output.format = PictureFormat::bmp;
    const std::string bmp = ScratchPath("result.bmp");
    const Result notHere = EncodePicture(bmp, rows, output);
    EXPECT_TRUE(notHere.Is(WriteError::formatNotWritable));
    EXPECT_EQ(MessageOf(notHere).text, "%s は BMP 形式では保存できません。");
    EXPECT_FALSE(std::filesystem::exists(bmp));
}

TEST(PictureFormatTest, FromNameAndExtension) {
    struct Case {
        const char* path;
        std::optional<PictureFormat> format;
    } cases[] = {
        {"a.bmp", PictureFormat::bmp},   {"a.PNG", PictureFormat::png},  {"a.JpEg", PictureFormat::jpeg},
        {"a.jpg", PictureFormat::jpeg},  {"a.tif", PictureFormat::tiff}, {"a.TIFF", PictureFormat::tiff},
        {"a.webp", PictureFormat::webp}, {"a.heic", PictureFormat::heic}, {"a.avif", PictureFormat::avif},
        {"a.jxl", PictureFormat::jxl},   {"a.gif", std::nullopt},        {"result", std::nullopt},
        {"out.png/result", std::nullopt}, {"out.d\\result", std::nullopt}, {"a.png.tmp", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFromExtension(c.path), c.format) << c.path;
    EXPECT_EQ(FormatFromName("JPG"), PictureFormat::jpeg);
    EXPECT_EQ(FormatFromName("heif"), PictureFormat::heic);
    EXPECT_EQ(FormatFromName(".png"), std::nullopt);
    EXPECT_STREQ(FormatExtension(PictureFormat::jpeg), ".jpg");
    EXPECT_STREQ(FormatExtension(PictureFormat::tiff), ".tif");
}

} // namespace
