// The compass kinds' cosines on the selected path against the library's cos.
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/effect.h"
#include "support/reference_effect.h"
#include "support/test_support.h"
#include "transform/compass_cos.h"
#include "transform/compass_cos_table.h"
#include "transform/kernel_formulas.h"
#include "core/parallel.h"

namespace {

// Every argument the compass kinds pass on the fast path at N = 8192, the largest size (the
// smaller ones use a part of them): each term, the directions after the first, a in 1..4096
// and b in 0..4096; about 600 M of them, spread over every core. On a platform where the
// fast path is off this compares the library with itself.
TEST(CompassCos, EveryArgumentOfTheCompassKindsGivesTheLibraryBits) {
    const CompassCosPath path = SelectedCompassCosPath();
    RecordProperty("path", path == CompassCosPath::avx2 ? "avx2" : "library");
    constexpr int32_t h = 4096;
    std::atomic<long long> mismatches{0};
    std::mutex firstMutex;
    std::string first;
    for (const kernel_terms::CompassTerm& term : everyCompassTerm) {
        const CompassColumns columns = CompassColumnsOf(path, term, h);
        ParallelFor(h + 1, [&](int begin, int end) {
            std::vector<double> fast(h);
            for (int32_t b = begin; b < end; ++b) {
                for (size_t k = 1; k < kernel_terms::compassDirections.size(); ++k) {
                    CompassDirectionCosines(path, term, columns, b, k, h, fast.data());
                    for (int32_t a = 1; a <= h; ++a) {
                        const double library = std::cos(CompassArgument(term, a, b, k));
                        if (std::memcmp(&fast[size_t(a - 1)], &library, sizeof library) == 0) continue;
                        if (mismatches++ == 0) {
                            const std::lock_guard<std::mutex> lock(firstMutex);
                            first = "scale " + std::to_string(term.scale) + ", a " + std::to_string(a) +
                                    ", b " + std::to_string(b) + ", direction " + std::to_string(k);
                        }
                    }
                }
            }
        });
    }
    EXPECT_EQ(mismatches.load(), 0) << "first at " << first;
}

// The kernel stage of every compass kind on either path equals the plain one bit for bit.
using CompassStageTest = EngineTest;

TEST_F(CompassStageTest, OnEitherCosPathMatchesTheReference) {
    const CompassCosPath selected = SelectedCompassCosPath();
    std::mt19937 generator(7);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    constexpr int n = 256;
    std::vector<float> spectrum(size_t(n) * n);
    for (float& element : spectrum) element = value(generator);
    for (CompassCosPath path : {CompassCosPath::library, CompassCosPath::avx2}) {
        if (!CompassCosPathAvailable(path)) continue;
        SelectCompassCosPath(path);
        for (int32_t kind = 24; kind <= 27; ++kind) {
            for (int32_t direction : {1, 0}) {
                SCOPED_TRACE("kind " + std::to_string(kind) + ", direction " + std::to_string(direction));
                const KernelChoice choice{kind, direction != 0, n, nullptr};
                std::vector<float> expected = spectrum, actual = spectrum;
                ReferenceApplyEffectKernel(expected.data(), n, choice);
                ApplyKernelStage(actual.data(), n, choice, SilentReporter());
                EXPECT_EQ(std::memcmp(expected.data(), actual.data(), expected.size() * sizeof(float)), 0);
            }
        }
    }
    SelectCompassCosPath(selected);
}

} // namespace
