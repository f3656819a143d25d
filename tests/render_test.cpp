/*
 * Checks the renderer that turns a work plane of floats, a target picture and an optional
 * background into coloured bytes. The fixture holds the picture, its values and a recording
 * reporter; a test allocates the buffers, sets plane values or levels, renders and reads the
 * result back. Hand-worked cases pin single rules such as truncation, clamping, level extremes and
 * shifts, while a slow reference written beside them is compared byte for byte over many levels.
 * The last test feeds 16-bit samples through the deep render and holds it against the 8-bit input
 * and against the samples themselves.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "image/render.h"
#include "window/window_settings.h"
#include "window/window_steps.h"
#include "support/test_support.h"
#include "core/parallel.h"

namespace {

// From 2 to the power ((1 - 999/999) * 16 - 8), times 255, which is 255/256. It is exact in
// binary, so expected bytes can be worked out by hand.
constexpr double lowestGain = 0.99609375; // lightness 999

class RenderTest : public EngineTest {
protected:
    void Allocate(int32_t n, bool withBackground) {
        picture.workSize = n;
        picture.workPlane = static_cast<float*>(AllocateZeroed(PlaneBytes(n)));
        picture.targetPixels = static_cast<uint8_t*>(AllocateZeroed(ColourBufferBytes(n)));
        picture.renderedPixels = static_cast<uint8_t*>(AllocateZeroed(ColourBufferBytes(n)));
        if (withBackground)
            picture.backgroundPixels = static_cast<uint8_t*>(AllocateZeroed(ColourBufferBytes(n)));
    }
    // Grey at gain 0.99609375, so a plane value maps straight to a channel byte.
    void UseGreyAtLowestGain() {
        // Saturation 999 makes s = 1, so the three channel weights become (1 - 1) * rgb + 1 = 1 at
        // whatever hue, and level 0 in both passes hands the byte on unchanged.
        values.params = {999, 999, 350, 0, 0};
    }
    float& Plane(int x, int y) { return picture.workPlane[y * picture.workSize + x]; }
    uint8_t* Target(int x, int y) { return picture.targetPixels + 3 * (y * picture.workSize + x); }
    uint8_t* Background(int x, int y) {
        return picture.backgroundPixels + 3 * (y * picture.workSize + x);
    }
    uint8_t* Rendered(int x, int y) {
        // Rows here are RenderStride bytes apart, not 3 * workSize as in the other buffers.
        return picture.renderedPixels + y * RenderStride(picture.workSize) + 3 * x;
    }
    // A 64 x 64 picture with a background, its plane and bytes drawn from random.
    void FillAtRandom(std::mt19937& random) {
        std::uniform_real_distribution<float> planeValue(-0.2f, 1.5f);
        std::uniform_int_distribution<int> byte(0, 255);
        const int32_t n = 64;
        Allocate(n, true);
        for (size_t i = 0; i < size_t(n) * n; ++i) picture.workPlane[i] = planeValue(random);
        for (size_t i = 0; i < ColourBufferBytes(n); ++i) {
            picture.targetPixels[i] = uint8_t(byte(random));
            picture.backgroundPixels[i] = uint8_t(byte(random));
        }
    }
    // A plane value whose coloured byte at the lowest gain is exactly a.
    static float PlaneFor(int a) { return float((a + 0.5) / lowestGain); }
    bool Render() { return RenderComposite(picture, values, reporter); }

    Picture picture;
    RenderValues values;
    RecordingReporter reporter;
};

// Written straight from the rules, one pixel at a time, for comparison.
int32_t ReferenceLevel(int32_t a, int32_t t, int32_t L, bool additive) {
    // Level L leaves a as it is at 0 and reaches the full effect at either end. The largest
    // product, 255 * 255 * 255, is about 16.6 million and fits an int. The divisions truncate
    // toward zero, and the inner one counts: multiplying with L = -1, a = 1, t = 1 gives -1 / 255
    // = 0, then 254 / 255 = 0, where rounding down would give 255 / 255 = 1.
    int32_t r;
    if (additive)
        r = L <= 0 ? (255 * a - t * L) / 255 : (255 * a - (255 - t) * L) / 255;
    else if (L <= 0)
        r = ((255 + L) * a - (L * a * t / 255)) / 255;
    else
        r = ((a * L / (t == 0 ? 1 : t)) + (255 - L) * a) / 255;
    return std::min(255, std::max(0, r));
}

int32_t ReferenceByte(double x) {
    if (std::isnan(x)) return 0;
    // Clamped while still a double, because converting a value outside the int range, such as
    // 1e30, is undefined.
    return int32_t(std::min(255.0, std::max(0.0, x)));
}

std::vector<uint8_t> ReferenceRender(const Picture& picture, const RenderValues& values) {
    const int32_t n = picture.workSize;
    const RenderParams& p = values.params;
    const bool additive = values.additive;
    // The slider positions run backwards: saturation 999 gives s = 1, which is grey; hue 600 gives
    // h = 0 and hue 0 gives h = 6; lightness 0 gives a gain of 256 * 255 and 999 only 255 / 256.
    const double s = std::min(1.0, std::max(0.0, p.saturation / 999.0));
    const double h = std::min(6.0, std::max(0.0, (1 - p.hue / 600.0) * 6));
    const double gain = std::pow(2, (1 - p.lightness / 999.0) * 16 - 8) * 255;
    double rgb[3];
    HueToRgb(h, rgb[0], rgb[1], rgb[2]);
    // Taken in reverse, so the first byte of a pixel is weighted by HueToRgb's third output.
    const double w[3] = {((1 - s) * rgb[2]) + s, ((1 - s) * rgb[1]) + s, ((1 - s) * rgb[0]) + s};
    std::vector<uint8_t> out(ColourBufferBytes(n));
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            // The added n and the second % n keep the index in 0 to n - 1 for a negative shift
            // too: with n = 64, x = 0 and shift -1, -1 % 64 is -1, which becomes 63.
            const int32_t sx = ((x + values.shiftX) % n + n) % n;
            const int32_t sy = ((y + values.shiftY) % n + n) % n;
            const double v = double(picture.workPlane[sy * n + sx]) * gain;
            for (int c = 0; c < 3; ++c) {
                const int32_t t = picture.targetPixels[3 * (sy * n + sx) + c];
                int32_t r = ReferenceLevel(ReferenceByte(w[c] * v), t, p.originalLevel, additive);
                if (picture.backgroundPixels)
                    r = ReferenceLevel(r, picture.backgroundPixels[3 * (y * n + x) + c],
                                       p.backgroundLevel, additive);
                out[3 * (y * n + x) + c] = uint8_t(r);
            }
        }
    return out;
}

// A few workers still split the rows, without starting a thread per core for every one of
// a thousand small renders.
class FewWorkers {
public:
    // The old count is read before 4 is set; the destructor puts it back even when a failed ASSERT
    // returns from the test early, so the setting does not leak into later tests.
    FewWorkers() : saved(WorkerCount()) { SetWorkerCount(4); }
    ~FewWorkers() { SetWorkerCount(saved); }

private:
    int saved;
};

// Comparable with ReferenceRender only where RenderStride equals 3 * workSize, as the reference
// packs its rows without padding; the tests use it at 64.
std::vector<uint8_t> RenderedBytes(const Picture& picture) {
    return std::vector<uint8_t>(picture.renderedPixels,
                                picture.renderedPixels + ColourBufferBytes(picture.workSize));
}

} // namespace

TEST(HueToRgb, SectorsAndOutOfRange) {
    struct Case { double h, r, g, b; };
    const Case cases[] = {
        {0.0, 0, 0, 1},   {0.5, 0.5, 0, 1}, {1.5, 1, 0, 0.5}, {2.0, 1, 0, 0},
        {2.25, 1, 0.25, 0}, {3.0, 1, 1, 0}, {3.75, 0.25, 1, 0}, {4.5, 0, 1, 0.5},
        {5.5, 0, 0.5, 1}, {6.0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        double r = -1, g = -1, b = -1;
        EXPECT_TRUE(HueToRgb(c.h, r, g, b)) << c.h;
        EXPECT_EQ(r, c.r) << c.h;
        EXPECT_EQ(g, c.g) << c.h;
        EXPECT_EQ(b, c.b) << c.h;
    }
    // A refused hue still has to overwrite the outputs with 0, and NaN is refused like a value out
    // of range.
    for (double h : {-0.001, 6.001, std::numeric_limits<double>::quiet_NaN()}) {
        double r = -1, g = -1, b = -1;
        EXPECT_FALSE(HueToRgb(h, r, g, b)) << h;
        EXPECT_EQ(r, 0.0);
        EXPECT_EQ(g, 0.0);
        EXPECT_EQ(b, 0.0);
    }
}

TEST_F(RenderTest, RefusesWithoutTargetBuffersAndTouchesNothing) {
    Allocate(64, false);
    ReleaseBuffer(picture.workPlane);
    EXPECT_FALSE(Render());
    EXPECT_TRUE(reporter.log.empty());
    for (size_t i = 0; i < ColourBufferBytes(64); ++i) ASSERT_EQ(picture.renderedPixels[i], 0);
}

TEST_F(RenderTest, AnnouncesItselfAndEndsWithDone) {
    Allocate(64, true);
    ASSERT_TRUE(Render());
    EXPECT_EQ(reporter.log, AnnouncedStepLog("表示用バッファをレンダリングしています。"));
}

TEST_F(RenderTest, FullSaturationIsGreyWhateverTheHue) {
    Allocate(64, false);
    Plane(5, 7) = 0.5f;
    for (int32_t hue : {0, 100, 250, 350, 600}) {
        // Lightness 499 gives a gain near 256.4, so 0.5 becomes 128: neither 0 nor the 255 clamp,
        // where equal channels would prove nothing.
        values.params = {499, 999, hue, 0, 0};
        ASSERT_TRUE(Render());
        const uint8_t* p = Rendered(5, 7);
        EXPECT_EQ(p[0], p[1]) << hue;
        EXPECT_EQ(p[1], p[2]) << hue;
        EXPECT_GT(p[0], 0) << hue;
    }
}

TEST_F(RenderTest, PlaneValuesAtTheLowestGainIncludingNonFiniteOnes) {
    Allocate(64, false);
    UseGreyAtLowestGain();
    struct Case { float plane; int expected; };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {200.0f, 199},
        {-0.5f, 0},
        {-1e6f, 0},
        {1e30f, 255},           // far beyond the 32-bit integer range
        {3e9f, 255},
        {inf, 255},
        {-inf, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {256.5f, 255},          // 255.498...: truncated, not rounded
        {1.0f, 0},              // 0.996...: truncated toward zero
    };
    for (int i = 0; i < int(std::size(cases)); ++i) Plane(i, 0) = cases[i].plane;
    ASSERT_TRUE(Render());
    for (int i = 0; i < int(std::size(cases)); ++i)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(Rendered(i, 0)[c], cases[i].expected) << cases[i].plane;
}

TEST_F(RenderTest, LevelRulesAtTheirExtremes) {
    struct Case { bool additive; int32_t level; int a, t, expected; };
    const Case cases[] = {
        {true, -255, 100, 100, 200}, // a + t
        {true, -255, 200, 100, 255}, // min(255, a + t)
        {true, 255, 200, 100, 45},   // a + t - 255
        {true, 255, 100, 100, 0},    // max(0, ...)
        {true, 0, 123, 45, 123},
        {false, -255, 200, 100, 78}, // a * t / 255, truncated
        {false, 255, 200, 100, 2},
        {false, 255, 255, 0, 255},   // black counts as 1
        {false, 0, 123, 45, 123},
        {false, -1, 1, 1, 0},        // inner division truncates toward zero, not down
    };
    Allocate(64, false);
    UseGreyAtLowestGain();
    for (const Case& c : cases) {
        values.additive = c.additive;
        values.params.originalLevel = c.level;
        // For a = 100 the plane gets 100.5 / 0.99609375, about 100.89; the render multiplies back
        // to 100.5 and truncates to 100. The half keeps float rounding away from a whole number,
        // where it could tip the byte to 99.
        Plane(3, 4) = PlaneFor(c.a);
        Target(3, 4)[0] = Target(3, 4)[1] = Target(3, 4)[2] = uint8_t(c.t);
        ASSERT_TRUE(Render());
        EXPECT_EQ(Rendered(3, 4)[1], c.expected)
            << (c.additive ? "+ " : "x ") << c.level << " a=" << c.a << " t=" << c.t;
    }
}

// The window's settings hold the family as a number: any but zero is additive.
TEST_F(RenderTest, AnyNonZeroFamilyFlagIsAdditive) {
    for (const int32_t flag : {7, 1, -1}) {
        settings.additiveComposite = flag;
        EXPECT_TRUE(WindowRenderValues(state).additive) << flag;
    }
    settings.additiveComposite = 0;
    EXPECT_FALSE(WindowRenderValues(state).additive);
}

TEST_F(RenderTest, ShiftMovesEffectAndTargetButNotTheBackground) {
    const int32_t n = 64;
    Allocate(n, true);
    UseGreyAtLowestGain();
    values.params.originalLevel = -255;   // a + t
    values.params.backgroundLevel = -255; // + background
    // Output x reads plane and target at x + 1, wrapping at the edge: pixel 0 takes 10 and 1 from
    // x = 1, and pixel 63 takes 20 and 2 from x = 0. The backgrounds 100 and 50 stay where they
    // are, giving 111 and 72.
    values.shiftX = 1;
    Plane(1, 0) = PlaneFor(10);
    Target(1, 0)[0] = 1;
    Plane(0, 0) = PlaneFor(20);
    Target(0, 0)[0] = 2;
    Background(0, 0)[0] = 100;
    Background(n - 1, 0)[0] = 50;
    ASSERT_TRUE(Render());
    EXPECT_EQ(Rendered(0, 0)[0], 10 + 1 + 100);
    EXPECT_EQ(Rendered(n - 1, 0)[0], 20 + 2 + 50);
}

TEST_F(RenderTest, MatchesAPixelByPixelReferenceForEveryLevel) {
    const FewWorkers fewWorkers;
    std::mt19937 random(1234);
    FillAtRandom(random);
    const int32_t n = picture.workSize;
    picture.workPlane[17] = 1e20f;
    picture.workPlane[18] = std::numeric_limits<float>::quiet_NaN();
    // Every level in both passes and families for one parameter set, then sampled levels
    // for further sets.
    std::uniform_int_distribution<int> position(0, 999), huePosition(0, 600), shift(0, n - 1);
    std::vector<int32_t> everyLevel, sampledLevels = {-255, -254, -128, -1, 0, 1, 127, 254, 255};
    for (int32_t level = -255; level <= 255; ++level) everyLevel.push_back(level);
    for (int set = 0; set < 3; ++set) {
        values.params.lightness = position(random);
        values.params.saturation = position(random);
        values.params.hue = huePosition(random);
        values.shiftX = shift(random);
        values.shiftY = shift(random);
        for (int additive = 0; additive < 2; ++additive) {
            values.additive = additive != 0;
            for (int32_t level : set == 0 ? everyLevel : sampledLevels) {
                values.params.originalLevel = level;
                // Opposite signs put the two passes on different branches of the level rule,
                // except at 0.
                values.params.backgroundLevel = -level;
                ASSERT_TRUE(Render());
                ASSERT_EQ(RenderedBytes(picture), ReferenceRender(picture, values))
                    << "set " << set << " additive " << additive << " level " << level;
            }
        }
    }
    // The values of the last set stay in force, so this also shows that the background level has
    // no effect once there is no background.
    ReleaseBuffer(picture.backgroundPixels);
    ASSERT_TRUE(Render());
    EXPECT_EQ(RenderedBytes(picture), ReferenceRender(picture, values));
}

namespace {

std::vector<uint16_t> DeepRender(const Picture& picture, const RenderValues& values) {
    std::vector<uint16_t> rows;
    RecordingReporter reporter;
    // EXPECT, because a failed ASSERT returns without a value and does not compile in a function
    // that returns one.
    EXPECT_TRUE(RenderDeepComposite(picture, values, reporter, rows));
    return rows;
}

std::vector<uint16_t> TimesStep(const uint8_t* bytes, size_t count) {
    std::vector<uint16_t> samples(count);
    // 257 maps 0 to 0 and 255 to 65535, so the byte steps reach both ends of the 16-bit range.
    for (size_t i = 0; i < count; ++i) samples[i] = uint16_t(bytes[i] * 257);
    return samples;
}

} // namespace

// 16-bit target and background samples on the 8-bit steps render as their bytes do, in every
// family and at the levels' extremes; between the steps they reach the output: the target
// alone (a + t over a black plane) comes out within one of each sample.
TEST_F(RenderTest, SixteenBitPicturesOnTheStepsRenderAsTheirBytes) {
    const FewWorkers fewWorkers;
    std::mt19937 random(99);
    FillAtRandom(random);
    const int32_t n = picture.workSize;
    std::vector<uint16_t> target = TimesStep(picture.targetPixels, ColourBufferBytes(n));
    std::vector<uint16_t> background = TimesStep(picture.backgroundPixels, ColourBufferBytes(n));
    values.params = {400, 300, 200, 0, 0};
    values.shiftX = 5;
    for (const bool additive : {true, false})
        for (const int32_t level : {-255, -90, 0, 1, 130, 255}) {
            SCOPED_TRACE(testing::Message() << "additive " << additive << " level " << level);
            values.additive = additive;
            values.params.originalLevel = level;
            values.params.backgroundLevel = -level;
            // Null deep pointers make the first render use the bytes; the second takes the same
            // picture from the 16-bit samples. The pointers only borrow the local vectors.
            picture.targetDeep = picture.backgroundDeep = nullptr;
            const std::vector<uint16_t> bytes = DeepRender(picture, values);
            picture.targetDeep = target.data();
            picture.backgroundDeep = background.data();
            EXPECT_EQ(DeepRender(picture, values), bytes);
        }

    ReleaseBuffer(picture.backgroundPixels);
    picture.backgroundDeep = nullptr;
    values = RenderValues{};
    values.params.originalLevel = -255;
    std::fill_n(picture.workPlane, size_t(n) * n, 0.0f);
    // Steps of 37 put most samples between multiples of 257: i = 7 gives 259, which lies between
    // the byte steps 257 and 514.
    for (size_t i = 0; i < target.size(); ++i) target[i] = uint16_t(i * 37 % 65536);
    const std::vector<uint16_t> rows = DeepRender(picture, values);
    // The fixture's picture outlives the local vector, so it lets go before a failed check can
    // leave the test.
    picture.targetDeep = nullptr;
    for (size_t i = 0; i < target.size(); ++i) {
        ASSERT_LE(rows[i], target[i]) << i;
        ASSERT_GE(rows[i] + 1, target[i]) << i;
    }
}
