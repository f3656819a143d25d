/*
 * Checks how a picture's target pixels become a plane of brightness values from 0 to 1. The
 * fixture's tests load zeroed buffers, set single pixels, build the plane and read single values
 * back; the last test runs the pixel routine directly over all 24-bit colours. Expected floats are
 * compared exactly, with no tolerance.
 */
#include <cstring>
#include <vector>

#include "image/brightness.h"
#include "image/brightness_pixels.h"
#include "support/test_support.h"

namespace {

class BrightnessTest : public EngineTest {
protected:
    // Zeroed buffers make untouched pixels black, with brightness 0. renderedPixels is allocated
    // although no test reads it, because the build refuses to run without it.
    void Load(int32_t n) {
        picture.workSize = n;
        picture.workPlane = static_cast<float*>(AllocateZeroed(PlaneBytes(n)));
        picture.targetPixels = static_cast<uint8_t*>(AllocateZeroed(ColourBufferBytes(n)));
        picture.renderedPixels = static_cast<uint8_t*>(AllocateZeroed(ColourBufferBytes(n)));
    }
    // Rows follow one another without padding, blue first: at size 64, pixel (5, 7) begins at byte
    // 3 * (7 * 64 + 5) = 1359.
    void Put(int x, int y, uint8_t b, uint8_t g, uint8_t r) {
        uint8_t* p = picture.targetPixels + 3 * (size_t(y) * picture.workSize + x);
        p[0] = b;
        p[1] = g;
        p[2] = r;
    }
    float At(int x, int y) const { return picture.workPlane[size_t(y) * picture.workSize + x]; }

    Picture picture;
    RecordingReporter reporter;
};

TEST_F(BrightnessTest, LuminanceOfKnownColoursAndTheirPlaces) {
    Load(64);
    for (int i = 0; i < 64 * 64; ++i) picture.workPlane[i] = -5.0f; // an earlier effect
    Put(0, 0, 255, 255, 255);
    Put(1, 0, 0, 0, 255);
    Put(0, 1, 0, 255, 0);
    Put(63, 63, 255, 0, 0);
    Put(5, 7, 128, 128, 128);
    ASSERT_TRUE(BuildBrightnessPlane(picture, reporter));
    EXPECT_EQ(At(0, 0), 1.0f);
    EXPECT_EQ(At(1, 0), 0.299f);
    EXPECT_EQ(At(0, 1), 0.587f);
    EXPECT_EQ(At(63, 63), 0.114f);
    EXPECT_EQ(At(5, 7), 0.50196081f);
    EXPECT_EQ(At(2, 0), 0.0f);
    // (7, 5) mirrors the grey at (5, 7); a zero here rules out swapped coordinates.
    EXPECT_EQ(At(7, 5), 0.0f);
}

// Kept 16-bit samples make the plane in place of the bytes: on the 8-bit steps they give the
// bytes' values, between them values the bytes cannot.
TEST_F(BrightnessTest, SixteenBitSamplesMakeThePlaneWhereKept) {
    Load(64);
    std::vector<uint16_t> deep(ColourBufferBytes(64), 0);
    // One 8-bit step is 65535 / 255 = 257, so 128 * 257 must match byte 128, while 300 lies
    // between steps 1 and 2.
    const uint16_t white[3] = {65535, 65535, 65535}, grey[3] = {128 * 257, 128 * 257, 128 * 257};
    const uint16_t between[3] = {0, 0, 300}, red[3] = {0, 0, 65535};
    std::memcpy(&deep[0], white, sizeof white);
    std::memcpy(&deep[3], grey, sizeof grey);
    std::memcpy(&deep[6], between, sizeof between);
    std::memcpy(&deep[9], red, sizeof red);
    Put(4, 0, 255, 255, 255); // the bytes are not read
    picture.targetDeep = deep.data();
    const bool built = BuildBrightnessPlane(picture, reporter);
    // Cleared before the ASSERT, which may return early: deep dies with the test body, and the
    // fixture's picture lives longer.
    picture.targetDeep = nullptr;
    ASSERT_TRUE(built);
    EXPECT_EQ(At(0, 0), 1.0f);
    EXPECT_EQ(At(1, 0), 0.50196081f);
    EXPECT_EQ(At(2, 0), float(0.299 * (300 / 257.0) / 255));
    EXPECT_EQ(At(3, 0), 0.299f);
    EXPECT_EQ(At(4, 0), 0.0f);
}

TEST_F(BrightnessTest, AnnouncesItselfAndEndsWithDone) {
    Load(64);
    ASSERT_TRUE(BuildBrightnessPlane(picture, reporter));
    EXPECT_EQ(reporter.log, AnnouncedStepLog("変換対象数値データを作成しています。"));
}

TEST_F(BrightnessTest, MissingBufferReturnsZeroAndTouchesNothing) {
    Load(64);
    ReleaseBuffer(picture.renderedPixels);
    picture.workPlane[0] = 3.0f;
    Put(0, 0, 255, 255, 255);
    EXPECT_FALSE(BuildBrightnessPlane(picture, reporter));
    EXPECT_EQ(picture.workPlane[0], 3.0f);
    EXPECT_TRUE(reporter.log.empty());
}

// Every colour on every available path, in a run whose length leaves a tail for the plain
// loop, against the formula one pixel at a time.
TEST(BrightnessPaths, EveryColourGivesTheFormulasBits) {
    const size_t count = (size_t(1) << 24) + 5;
    std::vector<uint8_t> pixels(3 * count);
    for (size_t i = 0; i < count; ++i) {
        // The multiplier is odd, so modulo 2^24 no two indices below 2^24 share a colour.
        const uint32_t colour = uint32_t(i * 0x9E3779B1u) & 0xFFFFFF; // each colour once in the first 2^24
        std::memcpy(&pixels[3 * i], &colour, 3);
    }
    std::vector<float> expected(count), plane(count);
    for (size_t i = 0; i < count; ++i) expected[i] = BrightnessOf(&pixels[3 * i]);
    for (BrightnessPath path : {BrightnessPath::plain, BrightnessPath::avx2}) {
        if (!BrightnessPathAvailable(path)) continue;
        SCOPED_TRACE(int(path));
        // -1 is no brightness, so elements a path skips cannot pass on the previous path's
        // results.
        std::fill(plane.begin(), plane.end(), -1.0f);
        BrightnessOfPixels(path, pixels.data(), plane.data(), count);
        EXPECT_EQ(std::memcmp(plane.data(), expected.data(), count * sizeof(float)), 0);
    }
}

} // namespace
