// The compass kinds' cosines on the selected path against the library's cos.
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "mainwindow/window_settings.h"
#include "mainwindow/window_steps.h"
#include "mainwindow/workspace.h"
#include "support/reference_effect.h"
#include "support/test_support.h"
#include "transform/compass_cos.h"
#include "transform/kernel_formulas.h"
#include "transform/parallel.h"

namespace {

// Every argument the compass kinds pass on the fast path at N = 8192, the largest size (the
// smaller ones use a part of them): each term, the directions after the first, a in 0..4096
// and b in -4096..4096; about 1.2 G of them, spread over every core. On a platform where the
// fast path is off this compares the library with itself.
TEST(CompassCos, EveryArgumentOfTheCompassKindsGivesTheLibraryBits) {
    RecordProperty("path", SelectedCompassCosPath() == CompassCosPath::avx2 ? "avx2" : "library");
    constexpr int32_t h = 4096;
    std::atomic<long long> mismatches{0};
    std::mutex firstMutex;
    std::string first;
    for (const kernel_terms::CompassTerm& term : everyCompassTerm) {
        ParallelFor(h + 1, [&](int begin, int end) {
            std::vector<double> x(2 * h + 1), fast(2 * h + 1);
            for (int32_t a = begin; a < end; ++a) {
                for (size_t k = 1; k < kernel_terms::compassDirections.size(); ++k) {
                    const kernel_terms::CompassDirection& d = kernel_terms::compassDirections[k];
                    for (int32_t b = -h; b <= h; ++b)
                        x[size_t(b + h)] = term.scale * (term.aFactor * a * d.cosine + term.bFactor * b * d.sine);
                    CompassCosines(x.data(), fast.data(), int(x.size()));
                    for (size_t i = 0; i < x.size(); ++i) {
                        const double library = std::cos(x[i]);
                        if (std::memcmp(&fast[i], &library, sizeof library) == 0) continue;
                        if (mismatches++ == 0) {
                            const std::lock_guard<std::mutex> lock(firstMutex);
                            first = "scale " + std::to_string(term.scale) + ", a " + std::to_string(a) +
                                    ", b " + std::to_string(int(i) - h) + ", direction " + std::to_string(k);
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
                settings.selectedEffect = kind;
                workspace.transformDirection = direction;
                workspace.workSize = n;
                std::vector<float> expected = spectrum, actual = spectrum;
                ReferenceApplyEffectKernel(expected.data(), n);
                ApplyEffectKernel(actual.data(), n);
                EXPECT_EQ(std::memcmp(expected.data(), actual.data(), expected.size() * sizeof(float)), 0);
            }
        }
    }
    SelectCompassCosPath(selected);
}

} // namespace
