/*
 * Checks the fast Fourier transforms, in one and two dimensions, against known spectra, against
 * their own inverses and, bit for bit, against a literal reference algorithm. Transforms work in
 * place, so a test copies its input before running the second route. The parameterised tests
 * repeat the comparison for each processor path with one worker and with seven, and also cover the
 * two split forms: inverse rows left for a caller to finish, and forward rows made on demand. Path
 * and worker count are shared settings that the fixture restores after each test.
 */
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "support/reference_fft.h"
#include "support/test_support.h"
#include "transform/fft.h"
#include "transform/fft_paths.h"
#include "core/parallel.h"

namespace {

class FftTest : public EngineTest {
protected:
    // Runs even when an assertion ended the test early, so a path or worker count chosen by one
    // test can't leak into the next.
    void TearDown() override {
        SetWorkerCount(0);
        SelectFftPath(BestFftPath());
        EngineTest::TearDown();
    }
};

// The same seed gives the same plane, so a failure can be repeated. The range includes negative
// values as well as the span of a byte.
std::vector<float> RandomPlane(int n, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> value(-64.0f, 255.0f);
    std::vector<float> plane(size_t(n) * size_t(n));
    for (float& x : plane) x = value(generator);
    return plane;
}

// True where the packed spectrum keeps an imaginary part.
bool HoldsImaginaryPart(int y, int x, int n) {
    // Columns 0 and h keep real parts in rows 0 to h and imaginary parts below. Other columns pair
    // up, real on the left and imaginary on the right. For n = 4 the imaginary elements are all of
    // column 3 plus row 3 of columns 0 and 2.
    const int h = n / 2;
    if (x == 0 || x == h) return y > h;
    return x > h;
}

float& At(std::vector<float>& plane, int n, int y, int x) {
    return plane[size_t(y) * size_t(n) + size_t(x)];
}

// Bitwise equality, naming the first element that differs.
::testing::AssertionResult SameBits(const std::vector<float>& expected,
                                    const std::vector<float>& actual) {
    // Bytes are compared so that 0 and -0 count as different. The length is taken from expected,
    // so actual must be at least as long.
    for (size_t i = 0; i < expected.size(); ++i)
        if (std::memcmp(&expected[i], &actual[i], sizeof(float)) != 0)
            return ::testing::AssertionFailure() << "element " << i << ": expected "
                                                 << expected[i] << ", got " << actual[i];
    return ::testing::AssertionSuccess();
}

double MaxDifference(const std::vector<float>& a, const std::vector<float>& b) {
    double worst = 0.0;
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::fabs(double(a[i]) - b[i]));
    return worst;
}

TEST_F(FftTest, ConstantPlaneKeepsOnlyTheZeroFrequency) {
    const int n = 64;
    std::vector<float> plane(size_t(n) * n, 3.5f);
    ForwardFft2D(MakeFftPlan(n), plane.data());
    // The forward transform carries the scaling by 1 / (n * n), so the zero frequency is the
    // plane's mean, 3.5, and not its sum.
    EXPECT_NEAR(plane[0], 3.5f, 1e-6);
    for (size_t i = 1; i < plane.size(); ++i) ASSERT_NEAR(plane[i], 0.0f, 1e-6) << "element " << i;
}

TEST_F(FftTest, ImpulseAtOriginGivesFlatRealParts) {
    const int n = 64;
    std::vector<float> plane(size_t(n) * n, 0.0f);
    plane[0] = 1.0f;
    ForwardFft2D(MakeFftPlan(n), plane.data());
    // An impulse at the origin contributes equally to each frequency with no phase: the real parts
    // are 1 / 4096 for n = 64 and the imaginary parts are zero.
    const double flat = 1.0 / (n * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            ASSERT_NEAR(At(plane, n, y, x), HoldsImaginaryPart(y, x, n) ? 0.0 : flat, 1e-12)
                << "[" << y << "][" << x << "]";
}

TEST_F(FftTest, FourByFourImpulsesPackAsWritten) {
    struct Case {
        int y, x;
        float packedTimes16[16];
    };
    // Values are times 16 to undo the scaling and leave whole numbers. In the first case row 0
    // reads 1, 0, -1 as the cosine at frequencies 0 to 2, then -1 as the imaginary part of
    // frequency 1, which fixes the sign of the exponent. In the second, column 3 has -1 in row 1
    // but 1 in row 3, the mirrored frequency.
    const Case cases[] = {
        {0, 1, {1, 0, -1, -1, 1, 0, -1, -1, 1, 0, -1, -1, 0, 0, 0, -1}},
        {1, 0, {1, 1, 1, 0, 0, 0, 0, -1, -1, -1, -1, 0, -1, 0, -1, 1}},
    };
    for (const Case& c : cases) {
        std::vector<float> plane(16, 0.0f);
        At(plane, 4, c.y, c.x) = 1.0f;
        ForwardFft2D(MakeFftPlan(4), plane.data());
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(plane[size_t(i)] * 16, c.packedTimes16[i], 1e-6)
                << "impulse at [" << c.y << "][" << c.x << "], element " << i;
    }
}

TEST_F(FftTest, OneDimensionalImpulses) {
    for (int n : {2, 4, 8, 64}) {
        const FftPlan plan = MakeFftPlan(n);
        std::vector<double> re(size_t(n), 0.0), im(size_t(n), 0.0);
        re[0] = 1.0;
        ForwardFft1D(plan, re.data(), im.data());
        for (int k = 0; k < n; ++k) {
            // The forward direction divides by n; the inverse below does not scale, so its impulse
            // gives exact ones.
            EXPECT_NEAR(re[size_t(k)], 1.0 / n, 1e-15) << "n " << n << ", bin " << k;
            EXPECT_NEAR(im[size_t(k)], 0.0, 1e-15) << "n " << n << ", bin " << k;
        }
        // The arrays still hold the forward result, so the impulse has to be set up again.
        re.assign(size_t(n), 0.0), im.assign(size_t(n), 0.0);
        re[0] = 1.0;
        InverseFft1D(plan, re.data(), im.data());
        for (int j = 0; j < n; ++j) {
            EXPECT_EQ(re[size_t(j)], 1.0) << "n " << n << ", index " << j;
            EXPECT_EQ(im[size_t(j)], 0.0) << "n " << n << ", index " << j;
        }
    }
}

TEST_F(FftTest, OneDimensionalTransformsMatchTheLiteralAlgorithmBitForBit) {
    std::mt19937 generator(7);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (int n : {2, 16, 1024}) {
        for (bool inverse : {false, true}) {
            std::vector<double> re(static_cast<size_t>(n)), im(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) re[size_t(i)] = value(generator), im[size_t(i)] = value(generator);
            // Copied before either transform runs, as both overwrite their arguments.
            std::vector<double> expectedRe = re, expectedIm = im;
            (inverse ? ReferenceInverseFft1D : ReferenceForwardFft1D)(n, expectedRe.data(),
                                                                      expectedIm.data());
            (inverse ? InverseFft1D : ForwardFft1D)(MakeFftPlan(n), re.data(), im.data());
            EXPECT_EQ(0, std::memcmp(re.data(), expectedRe.data(), re.size() * sizeof(double)))
                << "n " << n << (inverse ? " inverse" : " forward");
            EXPECT_EQ(0, std::memcmp(im.data(), expectedIm.data(), im.size() * sizeof(double)))
                << "n " << n << (inverse ? " inverse" : " forward");
        }
    }
}

TEST_F(FftTest, RoundTripsReproduceThePlane) {
    for (int n : {64, 4096}) {
        const std::vector<float> original = RandomPlane(n, unsigned(n));
        std::vector<float> plane = original;
        ForwardFft2D(MakeFftPlan(n), plane.data());
        // No scaling follows, because the forward pass has already divided by n * n.
        InverseFft2D(MakeFftPlan(n), plane.data());
        EXPECT_LT(MaxDifference(original, plane), 1e-3) << "n " << n;
    }
}

// The opposite order to the round trip above: it shows that the packed layout loses nothing when a
// spectrum is unpacked and packed again.
TEST_F(FftTest, InverseThenForwardReproducesAPackedSpectrum) {
    const int n = 64;
    std::vector<float> spectrum = RandomPlane(n, 3);
    ForwardFft2D(MakeFftPlan(n), spectrum.data());
    std::vector<float> plane = spectrum;
    InverseFft2D(MakeFftPlan(n), plane.data());
    ForwardFft2D(MakeFftPlan(n), plane.data());
    EXPECT_LT(MaxDifference(spectrum, plane), 1e-5);
}

// Each transform reads only the plan it is given: plans of two sizes made first serve transforms
// of both sizes in turn.
TEST_F(FftTest, PlansOfTwoSizesServeInterleavedTransforms) {
    using Transform = void (*)(const FftPlan&, float*);
    // ForwardFft2D also accepts a row maker, so a lambda is needed to fit it to the two-argument
    // pointer type.
    const Transform forward = [](const FftPlan& plan, float* plane) { ForwardFft2D(plan, plane); };
    // Both plans exist before any transform runs. If a transform used tables left by the latest
    // plan, the small size would fail at once.
    const FftPlan small = MakeFftPlan(16), large = MakeFftPlan(64);
    for (bool inverse : {false, true}) {
        // The small plan comes round again after the large one, to show that using one plan does
        // not disturb another.
        for (const FftPlan* plan : {&small, &large, &small}) {
            const int n = plan->n;
            std::vector<float> plane = RandomPlane(n, unsigned(n) + inverse);
            std::vector<float> expected = plane;
            (inverse ? ReferenceInverseFft2D : ReferenceForwardFft2D)(expected, n);
            (inverse ? Transform(InverseFft2D) : forward)(*plan, plane.data());
            EXPECT_TRUE(SameBits(expected, plane)) << "n " << n << (inverse ? " inverse" : " forward");
        }
    }
}

// Every path, with one worker and with several, against the literal algorithm.
class FftPathTest : public FftTest, public ::testing::WithParamInterface<std::tuple<FftPath, int>> {};

TEST_P(FftPathTest, MatchesTheLiteralAlgorithmBitForBit) {
    const auto [path, workers] = GetParam();
    // Must come before SelectFftPath, which would otherwise be given a path this processor can't
    // run.
    if (!FftPathAvailable(path)) GTEST_SKIP() << FftPathName(path) << " not on this processor";
    SelectFftPath(path);
    SetWorkerCount(workers);
    for (int n : {4, 8, 16, 64, 256, 1024}) {
        for (bool inverse : {false, true}) {
            std::vector<float> plane = RandomPlane(n, unsigned(n) * 2 + inverse);
            std::vector<float> expected = plane;
            (inverse ? ReferenceInverseFft2D : ReferenceForwardFft2D)(expected, n);
            if (inverse)
                InverseFft2D(MakeFftPlan(n), plane.data());
            else
                ForwardFft2D(MakeFftPlan(n), plane.data());
            EXPECT_TRUE(SameBits(expected, plane)) << "n " << n << (inverse ? " inverse" : " forward");
        }
    }
}

// The row pass left to a reader that asks for rows in its own order, from a start that wraps
// and in runs that split blocks, gives the inverse transform's bits, the blocks transformed on
// the workers; each block comes once.
TEST_P(FftPathTest, InverseRowsLeftGiveTheWholeInverseTransform) {
    const auto [path, workers] = GetParam();
    if (!FftPathAvailable(path)) GTEST_SKIP() << FftPathName(path) << " not on this processor";
    SelectFftPath(path);
    SetWorkerCount(workers);
    for (int n : {4, 16, 64, 256}) {
        std::vector<float> plane = RandomPlane(n, unsigned(n) * 3);
        std::vector<float> expected = plane;
        InverseFft2D(MakeFftPlan(n), expected.data());
        // The plane is not yet the finished inverse here: its rows still wait for Transform, block
        // by block.
        const std::unique_ptr<InverseRowsLeft> rows = InverseFft2DWithRowsLeft(MakeFftPlan(n), plane.data(), false);
        ASSERT_TRUE(rows);
        std::vector<int32_t> blocks;
        const int32_t start = n - 3;
        // Runs go 1, 3, 5, 7, 2, 4, 6, 8, 3 and so on, cut at the end so that n rows are asked for
        // in total. For n = 16 the start is row 13, and the second call asks for three rows from
        // 14, which wraps to 14, 15 and 0.
        for (int32_t done = 0, run = 1; done < n; done += run, run = run % 7 + 2)
            rows->HandOut((start + done) % n, std::min(run, n - done), blocks);
        // Sorting a copy brings duplicates together for adjacent_find and leaves the handed-out
        // order for the transforms.
        std::vector<int32_t> sorted = blocks;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a block handed out twice";
        // Needs the blocks to be distinct, since two workers transforming the same block would
        // write the same rows.
        ParallelFor(int(blocks.size()), [&](int begin, int end) {
            for (int i = begin; i < end; ++i) rows->Transform(blocks[size_t(i)]);
        });
        std::vector<int32_t> more;
        // Asking for all rows again must yield nothing, which shows that the earlier runs between
        // them covered every block.
        rows->HandOut(0, n, more);
        EXPECT_TRUE(more.empty());
        EXPECT_TRUE(SameBits(expected, plane)) << "n " << n;
    }
}

// Rows made by the forward row pass as it reaches them, into a plane of NaNs, give the
// transforms of the plane made beforehand; each row is made once.
TEST_P(FftPathTest, RowsMadeByTheForwardPassGiveTheTransformOfTheMadePlane) {
    const auto [path, workers] = GetParam();
    if (!FftPathAvailable(path)) GTEST_SKIP() << FftPathName(path) << " not on this processor";
    SelectFftPath(path);
    SetWorkerCount(workers);
    // What the row maker reaches through its untyped state pointer. The counters are atomic
    // because several workers may make rows at the same time.
    struct Source {
        const float* rows;
        float* made;
        std::atomic<int>* times; // per row
        int n;
    };
    // Captures nothing, so everything it needs has to come through state. It copies count whole
    // rows to their own places in the plane and counts each one.
    const RowMaker::Make copyRows = [](const void* state, int first, int count) {
        const Source& s = *static_cast<const Source*>(state);
        std::copy(s.rows + size_t(first) * s.n, s.rows + size_t(first + count) * s.n, s.made + size_t(first) * s.n);
        for (int y = first; y < first + count; ++y) ++s.times[y];
    };
    for (bool columnsToo : {true, false}) {
        for (int n : {4, 16, 64, 256}) {
            const std::vector<float> rows = RandomPlane(n, unsigned(n) * 5);
            // A row transformed before it was made would carry NaN into the result and fail the
            // bitwise comparison.
            std::vector<float> made(size_t(n) * n, NAN), expected = rows;
            const std::unique_ptr<std::atomic<int>[]> times = std::make_unique<std::atomic<int>[]>(size_t(n));
            for (int y = 0; y < n; ++y) times[size_t(y)] = 0;
            const Source source{rows.data(), made.data(), times.get(), n};
            // The maker keeps only a pointer to source, so source must outlive the transforms
            // below.
            const RowMaker maker{copyRows, &source};
            if (columnsToo) {
                ForwardFft2D(MakeFftPlan(n), expected.data());
                ForwardFft2D(MakeFftPlan(n), made.data(), &maker);
            } else {
                // Stops after the row pass, so rows made on demand are also checked without the
                // column pass.
                ForwardRowsFft2D(MakeFftPlan(n), expected.data());
                ForwardRowsFft2D(MakeFftPlan(n), made.data(), &maker);
            }
            EXPECT_TRUE(SameBits(expected, made)) << "n " << n << (columnsToo ? "" : ", rows only");
            // A count of 0 means the pass never asked for the row; 2 or more means that it was
            // made again, perhaps over transformed data.
            for (int y = 0; y < n; ++y) EXPECT_EQ(times[size_t(y)], 1) << "row " << y;
        }
    }
}

// Four paths with two worker counts give eight instances per test. The path's name and the worker
// count together keep the instance names unique.
INSTANTIATE_TEST_SUITE_P(
    AllPaths, FftPathTest,
    ::testing::Combine(::testing::Values(FftPath::plain, FftPath::sse2, FftPath::avx2, FftPath::avx512),
                       ::testing::Values(1, 7)),
    [](const ::testing::TestParamInfo<std::tuple<FftPath, int>>& info) {
        return std::string(FftPathName(std::get<0>(info.param))) + "_workers" +
               std::to_string(std::get<1>(info.param));
    });

} // namespace
