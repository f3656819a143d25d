/*
 * Pins the values of the effect kernels, the random draws behind some of them, two shortcuts of
 * the spectrum loops and the effect list. The fixture's Kernel derives the frequency scale from a
 * work size, while tests of an exact limit call EffectKernel themselves and choose the scale. All
 * calls within one test draw from the fixture's one generator, so tests that depend on the draws
 * start from a known state. The tests without the fixture compare shortcuts with the library's
 * atan2 and exp, or look through the effect tables.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>

#include "core/cp932_text.h"
#include "support/test_support.h"
#include "transform/effect_kernels.h"
#include "transform/kernel_formulas.h"

namespace {

class EffectKernelTest : public EngineTest {
protected:
    // The forward kernel of kind at work size n, drawing from random.
    KernelChoice Choice(int32_t kind, int32_t n = 0) { return KernelChoice{kind, true, n, &random}; }
    // The last argument is 1 / n², which makes the squared frequency q = (a² + b²) / n²: 25 /
    // 4096, about 0.0061, for a = 3, b = 4 and n = 64. The angle is passed separately, so a test
    // can change its sign and leave a and b alone.
    double Kernel(int32_t kind, int32_t n, int32_t a, int32_t b, double theta) {
        return EffectKernel(Choice(kind, n), a, b, theta, (1.0 / n) / n);
    }

    // Each test gets a new fixture and so a new generator. A kernel that draws moves its state on,
    // which changes what the next such call gives.
    RandomGenerator random;
};

// Half a unit in the sixth significant digit of the expected value.
double SixDigitTolerance(double expected) {
    // For 1.02211 the exponent is 0 and the tolerance 0.000005; for 0.106169 the exponent is -1
    // and the tolerance 0.0000005. The sign is dropped first, as log10 has no value for negative
    // numbers.
    return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 5.0);
}

// Kinds 28 to 32 have no row in this table; EveryKindOffTheZeroFrequency covers them at other
// frequencies.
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
        // A tolerance relative to the value would be 0 here, so zero is asked for exactly.
        if (c.value == 0.0)
            EXPECT_EQ(v, 0.0);
        else
            EXPECT_NEAR(v, c.value, 1e-12 * c.value);
    }
}

// Equal columns belong to kinds whose value here does not depend on the sign of the angle. Kind 35
// does depend on it: its two values lie 0.352796 above and below 0.05, its value at the zero
// frequency.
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
    // This is the true angle of a = 3, b = 4, with b as the first argument of atan2.
    const double theta = std::atan2(4.0, 3.0);
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        EXPECT_NEAR(Kernel(c.kind, 64, 3, 4, theta), c.positive, SixDigitTolerance(c.positive));
        EXPECT_NEAR(Kernel(c.kind, 64, 3, 4, -theta), c.negative, SixDigitTolerance(c.negative));
    }
}

// Every kind at four frequencies, the last two past the wraps of the shifted directions.
// The values were evaluated from the formulas independently of the kernel code, with the
// random generator at 1 before each evaluation.
TEST_F(EffectKernelTest, EveryKindOffTheZeroFrequency) {
    struct Point {
        int32_t n, a, b;
        double theta;
    };
    const Point points[] = {
        {64, 3, 4, std::atan2(4.0, 3.0)},
        {64, 3, 4, -std::atan2(4.0, 3.0)},
        {256, 1, 5, std::atan2(5.0, 1.0)},
        {256, 1, 5, -std::atan2(5.0, 1.0)},
    };
    // The four values follow the order of points, so a point added or moved there needs the same
    // change in every row.
    struct Case {
        int32_t kind;
        double values[4];
    };
    // The drawing kinds show both sides of their limits. At 3, 4 of 64, q is about 0.0061: kind 32
    // is past its limit of 0.005 and gives the plain 0.1, while kind 31, with a limit of 0.01,
    // still draws. At 1, 5 of 256, q is about 0.0004 and both draw.
    const Case cases[] = {
        {0, {1.0221098143993583, 1.0221098143993583, 1.0981943876011866, 1.0981943876011866}},
        {1, {1.0223677072954354, 1.0223677072954354, 1.2496240182378726, 1.2496240182378726}},
        {2, {1.0248431172902075, 1.0248431172902075, 1.1033184643143652, 1.1033184643143652}},
        {3, {1.0235989053664578, 1.0221530877915574, 2.1507797637782495, 1.1475437165434028}},
        {4, {2.1813942826299964, 2.1813942826299964, 4.1283515054146127, 4.1283515054146127}},
        {5, {1.0274186852688558, 1.0274186852688558, 1.1902849737851238, 1.1902849737851238}},
        {6, {1.0311818769615975, 1.0269307367746605, 1.1971103262264144, 1.184747199355316}},
        {7, {1.0305520432693251, 1.0305520432693251, 1.1805021501208501, 1.1805021501208501}},
        {8, {1.0371854566023815, 1.0371854566023815, 1.1936150043023868, 1.1936150043023868}},
        {9, {1.0255799811885178, 1.0221268014780525, 1.2294586081543519, 1.2255037127292496}},
        {10, {0.0082404441615788887, 0.0082404441615788887, 0.010215852613565406, 0.010215852613565406}},
        {11, {0.13260739278776984, 0.13260739278776984, 0.015251891537322213, 0.015251891537322213}},
        {12, {0.93934075007633866, 0.93934075007633866, 0.07926247266836399, 0.07926247266836399}},
        {13, {0.0060294627216430684, 0.0060294627216430684, 0.00039641385344674744, 0.00039641385344674744}},
        {14, {1, 1, 1, 1}},
        {15, {1, 1, 1, 1}},
        {16, {10, 10, 10, 10}},
        {17, {-0.97789018560064178, -0.97789018560064178, -0.90180561239881341, -0.90180561239881341}},
        {18, {1.2210981439932753, 1.2210981439932753, 1.2253240992541015, 1.2253240992541015}},
        {19, {1.0244795384489893, 1.0244795384489893, 1.7150853085414401, 1.7150853085414401}},
        {20, {1.0337238880166046, 1.0337238880166046, 1.0981952144982294, 1.0981952144982294}},
        {21, {0.10616933212970425, 0.10616933212970425, 0.12591749744231642, 0.12591749744231642}},
        {22, {0.10672179110899878, 0.10672179110899878, 0.45645913775101976, 0.45645913775101976}},
        {23, {-0.39838702546865207, -0.39838702546865207, 0.39215609533742513, 0.39215609533742513}},
        {24, {-0.11701107407231712, -0.11701107407231712, -0.089663039542060646, -0.089663039542060646}},
        {25, {0.063234391354120151, 0.063234391354120151, 0.072055890686660268, 0.072055890686660268}},
        {26, {0.18534420575347837, 0.18534420575347837, 0.27025027828784687, 0.27025027828784687}},
        {27, {0.1409445632216722, 0.1409445632216722, 0.15405642876267509, 0.15405642876267509}},
        {28, {0.0048611613747751494, 0.0048611613747751494, 0.0064282204436659886, 0.0064282204436659886}},
        {29, {0.0070294207743115227, 0.0070294207743115227, 0.042672140319371728, 0.042672140319371728}},
        {30, {0.024664935343039596, 0.024664935343039596, 0.055272438504227209, 0.055272438504227209}},
        {31, {0.0034014359152433416, 0.0034014359152433416, 0.10297812356073072, 0.10297812356073072}},
        {32, {0.10000000000000001, 0.10000000000000001, 0.01029781235607307, 0.01029781235607307}},
        {33, {0.044253170932373881, 0.044253170932373881, 0.065403780891001087, 0.065403780891001087}},
        {34, {0.046142623154425931, 0.046142623154425931, 0.10532633680769131, 0.10532633680769131}},
        {35, {0.4027963117026464, -0.30279631170264643, 0.088152271062064261, 0.011847728937935745}},
        {36, {-0.052898924246605167, -0.052898924246605167, -0.041565450548954233, -0.041565450548954233}},
        {37, {2.387676717094851, 1.417018500323598, 0.67688967072566875, 4.9984247466623586}},
        {38, {0.92883783276945187, 0.62813597535003585, 2.9738954590019833, 2.9617973144726264}},
        {39, {0.62755325328770728, 0.86052940876285577, 2.9720898136917553, 2.9823077635957369}},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < std::size(points); ++i) {
            SCOPED_TRACE("kind " + std::to_string(c.kind) + ", point " + std::to_string(i));
            const Point& p = points[i];
            // Without this a drawing kind's value would depend on how many draws the cases before
            // it had made.
            random.state = 1;
            EXPECT_NEAR(Kernel(c.kind, p.n, p.a, p.b, p.theta), c.values[i], 1e-13 * std::fabs(c.values[i]));
        }
    }
}

// The limits are 256 / 4 = 64 and 256 / 8 = 32, themselves outside. The corner 63, 63 still gives
// 1 although its distance from the centre is about 89, so each coordinate is compared alone and
// the shape is a square, not a disc.
TEST_F(EffectKernelTest, MeshBoxesEndAtAQuarterAndAnEighth) {
    EXPECT_EQ(Kernel(14, 256, 63, 63, 0.0), 1.0);
    EXPECT_EQ(Kernel(14, 256, 64, 0, 0.0), 0.0);
    EXPECT_EQ(Kernel(14, 256, 0, 64, 0.0), 0.0);
    EXPECT_EQ(Kernel(15, 256, 31, 31, 0.0), 1.0);
    EXPECT_EQ(Kernel(15, 256, 32, 0, 0.0), 0.0);
    EXPECT_EQ(Kernel(15, 256, 0, 32, 0.0), 0.0);
}

TEST_F(EffectKernelTest, SquishyIsZeroFromPointFourOn) {
    // q = 4 * s: exactly 0.4, and the double just below it.
    ASSERT_EQ(4 * 0.1, 0.4);
    // With a = 2 and b = 0 the squared frequency is 4 times the scale given, so a scale of 0.1
    // lands exactly on the limit, which already counts as outside.
    EXPECT_EQ(EffectKernel(Choice(16), 2, 0, 0.0, 0.1), 0.0);
    EXPECT_EQ(EffectKernel(Choice(16), 2, 0, 0.0, std::nextafter(0.1, 0.0)), 10.0);
}

TEST_F(EffectKernelTest, KindOutsideTheListGivesZero) {
    // The list holds kinds 0 to 39, so -1 and 40 are the nearest ones outside it.
    for (int32_t kind : {-1, 40, 1000})
        EXPECT_EQ(Kernel(kind, 64, 3, 4, 0.5), 0.0) << kind;
}

TEST_F(EffectKernelTest, FirstDrawsAfterStart) {
    RandomGenerator generator;
    // The first step from state 1 gives 1 * 214013 + 2531011 = 2745024, and the draw is that
    // without its lowest 16 bits: 2745024 / 65536 = 41.9, cut to 41. Changing the generator's
    // constants or its start would change the pictures of every kind that draws.
    EXPECT_EQ(generator.Draw(), 41);
    EXPECT_EQ(generator.state, 2745024u);
    EXPECT_EQ(generator.Draw(), 18467);
    EXPECT_EQ(generator.Draw(), 6334);
}

TEST_F(EffectKernelTest, FirstRandomOneEvaluationUsesTheFirstThreeDraws) {
    const double q = 0.001;
    // The factors 1, 8467 and 34 are the last digits of the first three draws, 41, 18467 and 6334,
    // so this also fixes which draw goes to which term. The comparison is exact, so the sum must
    // be evaluated in the same order as in the kernel.
    const double expected =
        0.01 * (0.03 * std::exp(-1.0 * q) + 2.0 * std::exp(-8467.0 * q) + 0.5 * std::exp(-34.0 * q) + 0.05);
    EXPECT_EQ(EffectKernel(Choice(28), 1, 0, 0.0, q), expected);
}

TEST_F(EffectKernelTest, WaveSourceDrawsThreeOnlyNearTheCentre) {
    for (int32_t kind : {31, 32}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        // A frequency exactly at the limit counts as outside: it gives the plain 0.1 and leaves
        // the generator alone. The double just below it makes the kernel draw.
        const double limit = kind == 31 ? 0.01 : 0.005;
        random.state = 77;
        EXPECT_EQ(EffectKernel(Choice(kind), 1, 0, 0.0, limit), 0.1);
        EXPECT_EQ(random.state, 77u);
        EffectKernel(Choice(kind), 1, 0, 0.0, std::nextafter(limit, 0.0));
        // Repeats the generator's step three times, wrapping at 32 bits as unsigned arithmetic
        // does. Equal states prove that exactly three draws were made, whatever value the kernel
        // returned.
        uint32_t expected = 77;
        for (int draw = 0; draw < 3; ++draw) expected = expected * 214013u + 2531011u;
        EXPECT_EQ(random.state, expected);
    }
}

// The spectrum loops skip exp below this limit; that is exact only if the library's exp is
// +0.0 for every argument below it and not at it.
// The kernel stages give rows -u the angle -atan2(u, v) instead of a second atan2; every
// frequency of N = 8192 (the smaller sizes hold a part of them) must agree bit for bit.
TEST(AngleOfTheLowerRows, IsTheNegatedUpperAngleAtEveryFrequency) {
    // Half of 8192, the highest frequency in either direction, which makes 4096 * 4097 pairs. Row
    // 0 is left out: it has no lower partner, and there the two forms would differ as +0.0 and
    // -0.0.
    constexpr int32_t h = 4096;
    long long mismatches = 0;
    for (int32_t u = 1; u <= h; ++u)
        for (int32_t v = 0; v <= h; ++v) {
            const double lower = std::atan2(double(-u), double(v)), negated = -std::atan2(double(u), double(v));
            // Comparing bytes also tells zeros of different sign apart, which == would not.
            mismatches += std::memcmp(&lower, &negated, sizeof lower) != 0;
        }
    EXPECT_EQ(mismatches, 0);
}

TEST(ExpUnderflowLimit, LibraryExpIsPositiveZeroExactlyBelowTheLimit) {
    const double limit = UnderflowSkippingMath::expUnderflowLimit;
    // The limit itself still gives the smallest positive double, so the skip has to leave it to
    // the library.
    EXPECT_EQ(std::exp(limit), std::numeric_limits<double>::denorm_min());
    double x = limit;
    // Takes the million doubles next below the limit one by one, where a rounding error in exp
    // would show first. The sign is checked too, because -0.0 == 0.0 holds.
    for (int step = 0; step < 1000000; ++step) {
        x = std::nextafter(x, -INFINITY);
        const double e = std::exp(x);
        ASSERT_TRUE(e == 0.0 && !std::signbit(e)) << std::hexfloat << x;
    }
    // Goes on in growing steps towards the most negative doubles, as x is negative and the factor
    // above 1. It begins inside the stretch already covered, so no gap is left between the two
    // loops; minus infinity follows on its own.
    for (x = limit - 1e-9; x > -1e308; x *= 1.0001) {
        const double e = std::exp(x);
        ASSERT_TRUE(e == 0.0 && !std::signbit(e)) << std::hexfloat << x;
    }
    EXPECT_FALSE(std::signbit(std::exp(-INFINITY)));
    EXPECT_EQ(std::exp(-INFINITY), 0.0);
}

TEST(ExpUnderflowLimit, SkippingExpMatchesLibraryAroundTheLimit) {
    double x = UnderflowSkippingMath::expUnderflowLimit;
    // Starts 1000 doubles below the limit. The next loop climbs towards zero through those 1000,
    // the limit itself and 999 above it, so both the skipped and the computed side are compared
    // with the library.
    for (int step = 0; step < 1000; ++step) x = std::nextafter(x, -INFINITY);
    for (int step = 0; step < 2000; ++step, x = std::nextafter(x, 0.0)) {
        const double skipped = UnderflowSkippingMath::Exp(x);
        const double library = std::exp(x);
        ASSERT_EQ(std::memcmp(&skipped, &library, sizeof skipped), 0) << std::hexfloat << x;
    }
    // A NaN compares false with any limit, so a skip written the other way round would turn it
    // into zero and hide it.
    EXPECT_TRUE(std::isnan(UnderflowSkippingMath::Exp(NAN)));
}

TEST(EffectList, OrderIsAPermutationOfTheKinds) {
    // As many different values as there are entries, with 0 the smallest and effectCount - 1 the
    // largest, leave no room for a gap or a duplicate.
    std::set<int32_t> kinds(effectOrder, effectOrder + effectCount);
    EXPECT_EQ(kinds.size(), size_t(effectCount));
    EXPECT_EQ(*kinds.begin(), 0);
    EXPECT_EQ(*kinds.rbegin(), effectCount - 1);
}

TEST(EffectList, PositionAndNameOfAKind) {
    for (int p = 0; p < effectCount; ++p) {
        EXPECT_EQ(EffectListPosition(effectOrder[p]), p);
        // effectNames is indexed by the place in the list while EffectName takes a kind, so the
        // two agree only by way of effectOrder.
        EXPECT_STREQ(EffectName(effectOrder[p]), effectNames[p]);
        // Names count from 1: place 0 must begin with "No'1 ". The space at the end keeps "No'1"
        // from matching "No'10".
        const std::string number = "No'" + std::to_string(p + 1) + " ";
        EXPECT_EQ(std::string(effectNames[p]).rfind(number, 0), 0u) << p;
    }
    // Outside the list the position is -1 and the name an empty string rather than a null pointer,
    // so callers must test the position before using it as an index.
    EXPECT_EQ(EffectListPosition(40), -1);
    EXPECT_STREQ(EffectName(-1), "");
}

// The names the program showed as CP932 bytes, character for character (十 ends in the byte
// 0x5C; ノーマル is full width katakana).
TEST(EffectList, NamesKeepTheCharactersTheyHadInCodePage932) {
    // The last digit is a literal of its own because a hexadecimal escape takes in every hex digit
    // after it: \x9A followed directly by 1 would be read as one number.
    EXPECT_EQ(EffectName(1), Cp932ToUtf8("No'6 \x8F\x5C\x8E\x9A" "1"));
    EXPECT_EQ(EffectName(0), Cp932ToUtf8("No'1 \x83m\x81[\x83}\x83\x8B" "1"));
    EXPECT_EQ(EffectName(19), Cp932ToUtf8("No'40 \x82\xDF\x82\xE7\x82\xDF\x82\xE7"));
}

} // namespace
