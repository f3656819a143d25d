// The kinds that read the direction on the selected path against their formulas with the
// library's functions.
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "transform/angle_kinds.h"
#include "transform/kernel_formulas.h"
#include "core/parallel.h"

namespace {

// Every frequency of every work size, 64 to 8192: a and b in 0..N/2 at the angles
// atan2(b, a) and atan2(-b, a), which cover every element and axis the stages visit. That is
// every argument the fast exp, sin and cos get from these kinds, about 45 M frequencies per
// kind, spread over every core. On a platform where the fast path is off this compares the
// library with itself, and still shows the kinds that read no sign even in theta and the
// values of rows b and -b taken together equal to those taken apart.
TEST(AngleKinds, EveryFrequencyOfEveryWorkSizeGivesTheFormulasBits) {
    RecordProperty("path", AngleKindsFast() ? "avx2" : "library");
    for (int32_t kind = 0; kind < effectCount; ++kind) {
        if (!KindReadsTheta(kind)) continue;
        std::atomic<long long> mismatches{0};
        std::mutex firstMutex;
        std::string first;
        for (int32_t n = 64; n <= 8192; n *= 2) {
            const int32_t h = n / 2;
            const KernelChoice choice{kind, true, n, nullptr};
            const double s = (1.0 / n) / n;
            ParallelFor(h + 1, [&](int begin, int end) {
                std::vector<double> q(2 * size_t(h + 1)), theta(q.size()), fast(q.size());
                std::vector<double> rowQ(size_t(h + 1)), rowTheta(rowQ.size()), upper(rowQ.size()), lower(rowQ.size());
                for (int32_t b = begin; b < end; ++b) {
                    for (int32_t a = 0; a <= h; ++a) {
                        const size_t i = 2 * size_t(a);
                        q[i] = q[i + 1] = rowQ[size_t(a)] = double(a * a + b * b) * s;
                        theta[i] = rowTheta[size_t(a)] = std::atan2(double(b), double(a));
                        theta[i + 1] = std::atan2(-double(b), double(a));
                    }
                    AngleKindValues(kind, q.data(), theta.data(), int(q.size()), fast.data());
                    const bool paired = KindSharesTermsAtBothSigns(kind);
                    if (paired)
                        AngleKindPairValues(kind, rowQ.data(), rowTheta.data(), int(rowQ.size()), upper.data(),
                                            lower.data());
                    for (size_t i = 0; i < q.size(); ++i) {
                        const double formula = EffectKernel(choice, int32_t(i / 2), b, theta[i], s);
                        bool agrees = true;
                        if (paired) {
                            const double together = i % 2 ? lower[i / 2] : upper[i / 2];
                            agrees = std::memcmp(&together, &formula, sizeof formula) == 0;
                        } else if (!KindReadsSignOfTheta(kind) && i % 2) {
                            // The stages give the kinds that read no sign one value for b and -b.
                            agrees = std::memcmp(&fast[i], &fast[i - 1], sizeof formula) == 0;
                        }
                        if (agrees && std::memcmp(&fast[i], &formula, sizeof formula) == 0) continue;
                        if (mismatches++ == 0) {
                            const std::lock_guard<std::mutex> lock(firstMutex);
                            first = "N " + std::to_string(n) + ", a " + std::to_string(i / 2) + ", b " +
                                    std::to_string(i % 2 ? -b : b);
                        }
                    }
                }
            });
        }
        EXPECT_EQ(mismatches.load(), 0) << "kind " << kind << ", first at " << first;
    }
}

// Every row b and column a of every work size up to 8192, each direction the stages take;
// 4097 columns, so the last goes through the one-at-a-time tail.
TEST(AngleKinds, EveryDirectionGivesTheLibrarysAtan2) {
    RecordProperty("path", AngleKindsFast() ? "avx2" : "library");
    constexpr int32_t h = 4096;
    std::vector<int32_t> columns(h + 1);
    for (int32_t a = 0; a <= h; ++a) columns[size_t(a)] = a;
    std::atomic<long long> mismatches{0};
    std::atomic<int32_t> firstRow{h + 1}, firstColumn{0};
    ParallelFor(2 * h + 1, [&](int begin, int end) {
        std::vector<double> theta(columns.size());
        for (int32_t b = begin - h; b < end - h; ++b) {
            DirectionsOfRow(b, columns.data(), int(columns.size()), theta.data());
            for (int32_t a = 0; a <= h; ++a) {
                const double library = std::atan2(double(b), double(a));
                if (std::memcmp(&theta[size_t(a)], &library, sizeof library) == 0) continue;
                if (mismatches++ == 0) firstRow = b, firstColumn = a;
            }
        }
    });
    EXPECT_EQ(mismatches.load(), 0) << "first at b " << firstRow << ", a " << firstColumn;
}

} // namespace
