#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>

#include "app/settings.h"
#include "image/workspace.h"
#include "support/test_support.h"
#include "transform/effect_kernels.h"
#include "transform/kernel_formulas.h"

namespace {

class EffectKernelTest : public EngineTest {
protected:
    double Kernel(int32_t kind, int32_t n, int32_t a, int32_t b, double theta) {
        settings.selectedEffect = kind;
        workspace.workSize = n;
        return EffectKernel(a, b, theta, (1.0 / n) / n);
    }
};

// Half a unit in the sixth significant digit of the expected value.
double SixDigitTolerance(double expected) {
    return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 5.0);
}

struct ZeroFrequencyCase {
    int32_t kind;
    double value;
};

TEST_F(EffectKernelTest, ZeroFrequencyValues) {
    const ZeroFrequencyCase cases[] = {
        {0, 3.53},    {1, 3.53},   {2, 3.53},   {3, 3.53},     {19, 3.53},      {20, 3.53},
        {4, 14.4},    {5, 3.63},   {6, 3.63},   {7, 3.63},     {8, 3.63},       {9, 3.73},
        {10, 0.253},  {11, 0.0},   {12, 0.0},   {13, 0.0},     {14, 1.0},       {15, 1.0},
        {16, 10.0},   {17, 1.53},  {18, 2.8},   {21, 0.7325},  {22, 0.7325},    {23, 0.4},
        {24, 1.1},    {25, 0.1},   {26, 2.73},  {27, 2.71},    {33, 0.312},     {34, 0.117},
        {35, 0.05},   {36, 0.05},  {37, 5.0 / std::exp(1.0)},  {38, 8.6},       {39, 8.6},
    };
    for (const ZeroFrequencyCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        const double v = Kernel(c.kind, 64, 0, 0, 0.0);
        if (c.value == 0.0)
            EXPECT_EQ(v, 0.0);
        else
            EXPECT_NEAR(v, c.value, 1e-12 * c.value);
    }
}

struct DirectionCase {
    int32_t kind;
    double positive; // theta = atan2(4, 3)
    double negative; // theta = -atan2(4, 3)
};

TEST_F(EffectKernelTest, ValuesAtThreeFourOfSixtyFour) {
    const DirectionCase cases[] = {
        {0, 1.02211, 1.02211},     {3, 1.0236, 1.02215},      {4, 2.18139, 2.18139},
        {6, 1.03118, 1.02693},     {9, 1.02558, 1.02213},     {17, -0.97789, -0.97789},
        {21, 0.106169, 0.106169},  {22, 0.106722, 0.106722},  {24, -0.117011, -0.117011},
        {27, 0.140945, 0.140945},  {35, 0.402796, -0.302796}, {37, 2.38768, 1.41702},
        {38, 0.928838, 0.628136},  {39, 0.627553, 0.860529},
    };
    const double theta = std::atan2(4.0, 3.0);
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        EXPECT_NEAR(Kernel(c.kind, 64, 3, 4, theta), c.positive, SixDigitTolerance(c.positive));
        EXPECT_NEAR(Kernel(c.kind, 64, 3, 4, -theta), c.negative, SixDigitTolerance(c.negative));
    }
}

TEST_F(EffectKernelTest, MeshBoxesEndAtAQuarterAndAnEighth) {
    EXPECT_EQ(Kernel(14, 256, 63, 63, 0.0), 1.0);
    EXPECT_EQ(Kernel(14, 256, 64, 0, 0.0), 0.0);
    EXPECT_EQ(Kernel(14, 256, 0, 64, 0.0), 0.0);
    EXPECT_EQ(Kernel(15, 256, 31, 31, 0.0), 1.0);
    EXPECT_EQ(Kernel(15, 256, 32, 0, 0.0), 0.0);
    EXPECT_EQ(Kernel(15, 256, 0, 32, 0.0), 0.0);
}

TEST_F(EffectKernelTest, SquishyIsZeroFromPointFourOn) {
    settings.selectedEffect = 16;
    // q = 4 * s: exactly 0.4, and the double just below it.
    ASSERT_EQ(4 * 0.1, 0.4);
    EXPECT_EQ(EffectKernel(2, 0, 0.0, 0.1), 0.0);
    EXPECT_EQ(EffectKernel(2, 0, 0.0, std::nextafter(0.1, 0.0)), 10.0);
}

TEST_F(EffectKernelTest, KindOutsideTheListGivesZero) {
    for (int32_t kind : {-1, 40, 1000})
        EXPECT_EQ(Kernel(kind, 64, 3, 4, 0.5), 0.0) << kind;
}

TEST_F(EffectKernelTest, FirstDrawsAfterStart) {
    randomState = 1;
    EXPECT_EQ(DrawRandom(), 41);
    EXPECT_EQ(randomState, 2745024u);
    EXPECT_EQ(DrawRandom(), 18467);
    EXPECT_EQ(DrawRandom(), 6334);
}

TEST_F(EffectKernelTest, FirstRandomOneEvaluationUsesTheFirstThreeDraws) {
    randomState = 1;
    const double q = 0.001;
    settings.selectedEffect = 28;
    const double expected =
        0.01 * (0.03 * std::exp(-1.0 * q) + 2.0 * std::exp(-8467.0 * q) + 0.5 * std::exp(-34.0 * q) + 0.05);
    EXPECT_EQ(EffectKernel(1, 0, 0.0, q), expected);
}

TEST_F(EffectKernelTest, WaveSourceDrawsThreeOnlyNearTheCentre) {
    for (int32_t kind : {31, 32}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        settings.selectedEffect = kind;
        const double limit = kind == 31 ? 0.01 : 0.005;
        randomState = 77;
        EXPECT_EQ(EffectKernel(1, 0, 0.0, limit), 0.1);
        EXPECT_EQ(randomState, 77u);
        EffectKernel(1, 0, 0.0, std::nextafter(limit, 0.0));
        uint32_t expected = 77;
        for (int draw = 0; draw < 3; ++draw) expected = expected * 214013u + 2531011u;
        EXPECT_EQ(randomState, expected);
    }
}

// The spectrum loops skip exp below this limit; that is exact only if the library's exp is
// +0.0 for every argument below it and not at it.
TEST(ExpUnderflowLimit, LibraryExpIsPositiveZeroExactlyBelowTheLimit) {
    const double limit = UnderflowSkippingMath::expUnderflowLimit;
    EXPECT_EQ(std::exp(limit), std::numeric_limits<double>::denorm_min());
    double x = limit;
    for (int step = 0; step < 1000000; ++step) {
        x = std::nextafter(x, -INFINITY);
        const double e = std::exp(x);
        ASSERT_TRUE(e == 0.0 && !std::signbit(e)) << std::hexfloat << x;
    }
    for (x = limit - 1e-9; x > -1e308; x *= 1.0001) {
        const double e = std::exp(x);
        ASSERT_TRUE(e == 0.0 && !std::signbit(e)) << std::hexfloat << x;
    }
    EXPECT_FALSE(std::signbit(std::exp(-INFINITY)));
    EXPECT_EQ(std::exp(-INFINITY), 0.0);
}

TEST(ExpUnderflowLimit, SkippingExpMatchesLibraryAroundTheLimit) {
    double x = UnderflowSkippingMath::expUnderflowLimit;
    for (int step = 0; step < 1000; ++step) x = std::nextafter(x, -INFINITY);
    for (int step = 0; step < 2000; ++step, x = std::nextafter(x, 0.0)) {
        const double skipped = UnderflowSkippingMath::Exp(x);
        const double library = std::exp(x);
        ASSERT_EQ(std::memcmp(&skipped, &library, sizeof skipped), 0) << std::hexfloat << x;
    }
    EXPECT_TRUE(std::isnan(UnderflowSkippingMath::Exp(NAN)));
}

TEST(EffectList, OrderIsAPermutationOfTheKinds) {
    std::set<int32_t> kinds(effectOrder, effectOrder + effectCount);
    EXPECT_EQ(kinds.size(), size_t(effectCount));
    EXPECT_EQ(*kinds.begin(), 0);
    EXPECT_EQ(*kinds.rbegin(), effectCount - 1);
}

TEST(EffectList, PositionAndNameOfAKind) {
    for (int p = 0; p < effectCount; ++p) {
        EXPECT_EQ(EffectListPosition(effectOrder[p]), p);
        EXPECT_STREQ(EffectName(effectOrder[p]), effectNames[p]);
        const std::string number = "No'" + std::to_string(p + 1) + " ";
        EXPECT_EQ(std::string(effectNames[p]).rfind(number, 0), 0u) << p;
    }
    EXPECT_EQ(EffectListPosition(40), -1);
    EXPECT_STREQ(EffectName(-1), "");
}

TEST(EffectList, NamesAreCodePage932Bytes) {
    // 十 ends in the byte 0x5C; ノーマル is full width katakana.
    EXPECT_STREQ(EffectName(1), "No'6 \x8F\x5C\x8E\x9A" "1");
    EXPECT_STREQ(EffectName(0), "No'1 \x83m\x81[\x83}\x83\x8B" "1");
    EXPECT_STREQ(EffectName(19), "No'40 めらめら");
}

} // namespace
