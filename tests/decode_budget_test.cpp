// Pictures whose decoder would hold more than the budget are refused from their header.
#include <gtest/gtest.h>

#include <functional>

#include "core/result_messages.h"
#include "image/decode_budget.h"
#include "image/encode_budget.h"
#include "image/picture_file.h"
#include "support/header_only_pictures.h"
#include "support/picture_decoding.h"
#include "support/picture_fixtures.h"
#include "support/test_support.h"

namespace {

class DecodeBudgetTest : public EngineTest {};

// A progressive JPEG's frame header patched to width x height.
std::vector<uint8_t> ProgressiveJpegHeader(const std::string& scratch, uint16_t width, uint16_t height) {
    FixturePicture small;
    small.samples = {1, 2, 3};
    SaveFixture(small, scratch, "interlace");
    std::vector<uint8_t> jpeg = ReadWholeFile(scratch);
    for (size_t i = 2; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC2) {
            jpeg[i + 5] = uint8_t(height >> 8), jpeg[i + 6] = uint8_t(height);
            jpeg[i + 7] = uint8_t(width >> 8), jpeg[i + 8] = uint8_t(width);
            return jpeg;
        }
    ADD_FAILURE() << "no progressive frame header";
    return jpeg;
}

// Each bomb declares one row more than the budget allows (without the rule it opens, and its
// decode takes gigabytes); one row fewer still opens.
TEST_F(DecodeBudgetTest, HeaderOnlyBombsAreRefusedJustAboveTheBudget) {
    using Make = std::function<std::vector<uint8_t>(uint32_t, uint32_t)>;
    const std::string jpegScratch = ScratchPath("small.jpg");
    struct Case {
        const char* format;
        const char* name;
        Make make;
        uint32_t width, heightAllowed; // width x heightAllowed holds at most the budget
    } cases[] = {
        {"PNG", "bomb.png", InterlacedPngHeader, 16384, 10240},          // 4 bytes a pixel
        {"WebP", "bomb.webp", LosslessWebpHeader, 16383, 5120},          // 4 + 4
        {"JPEG XL", "bomb.jxl", JpegXlHeader, 16384, 2730},              // 3 x 4 + 3
        {"GIF", "bomb.gif", [](uint32_t w, uint32_t h) { return GifHeader(uint16_t(w), uint16_t(h)); },
         16384, 5120},                                                    // 4 + 4
        {"JPEG", "bomb.jpg",
         [&](uint32_t w, uint32_t h) { return ProgressiveJpegHeader(jpegScratch, uint16_t(w), uint16_t(h)); },
         16384, 6826},                                                    // 3 x 2
    };
    for (const Case& c : cases) {
        for (const uint32_t height : {c.heightAllowed + 1, c.heightAllowed}) {
            SCOPED_TRACE(testing::Message() << c.format << " " << c.width << "x" << height);
            const std::string path = ScratchPath(c.name);
            WriteWholeFile(path, c.make(c.width, height));
            OpenedPictureFile file;
            const Result opened = OpenPictureFile(path, file);
            const OpenedPicture& picture = file.picture;
            if (height > c.heightAllowed) {
                EXPECT_TRUE(opened.Is(ReadError::wholeFrameTooLarge)) << opened.code;
                EXPECT_EQ(opened.path, path);
                EXPECT_EQ(MessageOf(opened).text, std::string("%s は ") + c.format +
                                                      " ファイルですが、展開に必要なメモリが許容範囲（ "
                                                      "671088640 バイト ）を超えています。");
            } else {
                ASSERT_TRUE(opened) << opened.code;
                EXPECT_EQ(picture.info.formatName, c.format);
                EXPECT_EQ(picture.info.height, int32_t(height));
            }
        }
    }
}

// Decoders handing rows over as they go hold nothing whatever the size; the largest sizes
// a header can declare saturate rather than wrap.
TEST_F(DecodeBudgetTest, HeldBytesOfStreamingAndHugeShapes) {
    struct Case { DecodeShape shape; int64_t held; } cases[] = {
        {{"PNG", 65535, 32768, 4, 2, false}, 0},
        {{"JPEG", 65535, 32768, 3, 1, false}, 0},
        {{"TIFF", 65535, 32768, 3, 1, true}, 0},
        {{"PNG", 100, 10, 4, 2, true}, 8000},
        {{"AVIF", 100, 10, 3, 2, false}, 12000},
        {{"GIF", int64_t(1) << 40, int64_t(1) << 40, 3, 1, false}, INT64_MAX},
        {{"JPEG XL", int64_t(1) << 31, int64_t(1) << 31, 64, 4, false}, INT64_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape.formatName);
        EXPECT_EQ(DecoderHoldBytes(c.shape), c.held);
    }
}

// The encoders that hold the whole picture, around the budget: the largest work area's rows
// go to PNG, lossy WebP, and to no format that holds them whole.
TEST_F(DecodeBudgetTest, EncodersOverTheBudget) {
    struct Case { PictureFormat format; bool lossless; int64_t side; bool over; } cases[] = {
        {PictureFormat::jxl, false, 4096, true},   {PictureFormat::jxl, false, 3900, false},
        {PictureFormat::jxl, true, 3200, true},    {PictureFormat::avif, false, 8192, true},
        {PictureFormat::avif, false, 4096, false}, {PictureFormat::heic, false, 8192, true},
        {PictureFormat::heic, false, 4096, false}, {PictureFormat::webp, true, 8192, true},
        {PictureFormat::webp, false, 8192, false}, {PictureFormat::png, false, 8192, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << FormatDisplayName(c.format) << (c.lossless ? " lossless " : " ") << c.side);
        EXPECT_EQ(OverEncodeBudget(c.format, c.lossless, c.side, c.side), c.over);
    }
}

} // namespace
