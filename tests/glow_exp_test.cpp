// Kind 0's factors on the selected path against the library's exp.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "transform/glow_exp.h"
#include "transform/kernel_formulas.h"

namespace {

// Every squared radius a^2 + b^2 of N = 8192 (a, b in 0..4096), once each; the smaller sizes'
// radii are among them, scaled by a power of four.
std::vector<double> EverySquaredRadius() {
    constexpr int32_t h = 4096;
    std::vector<bool> seen(size_t(2 * h * h + 1));
    std::vector<double> q;
    const double s = (1.0 / 8192) / 8192;
    for (int32_t a = 0; a <= h; ++a)
        for (int32_t b = a; b <= h; ++b) {
            const int32_t k = a * a + b * b;
            if (seen[size_t(k)]) continue;
            seen[size_t(k)] = true;
            q.push_back(double(k) * s);
        }
    return q;
}

long Mismatches(const std::vector<double>& x, const std::vector<double>& y) {
    long mismatches = 0;
    for (size_t i = 0; i < x.size(); ++i) mismatches += std::memcmp(&x[i], &y[i], sizeof x[i]) != 0;
    return mismatches;
}

// On a platform where the fast path is off this compares the library with itself.
TEST(GlowExp, EveryArgumentOfKindZeroGivesTheLibraryBits) {
    RecordProperty("path", GlowExpProven() ? "avx2" : "library");
    const std::vector<double> radii = EverySquaredRadius();
    ASSERT_GT(radii.size(), 4500000u); // 4 589 487 of them
    if (GlowExpProven()) {
        for (double c : {-50.0, -5000.0, -50000.0}) {
            SCOPED_TRACE(std::to_string(c));
            std::vector<double> x;
            for (double q : radii)
                if (c * q >= UnderflowSkippingMath::expUnderflowLimit) x.push_back(c * q);
            std::vector<double> fast(x.size()), library(x.size());
            ExpOfNonPositiveAvx2(x.data(), fast.data(), int(x.size()));
            for (size_t i = 0; i < x.size(); ++i) library[i] = std::exp(x[i]);
            EXPECT_EQ(Mismatches(fast, library), 0);
        }
    }
    std::vector<double> glow(radii.size()), formula(radii.size());
    GlowOfRadii(radii.data(), int(radii.size()), glow.data());
    for (size_t i = 0; i < radii.size(); ++i) formula[i] = kernel_terms::Glow<LibraryMath>(radii[i]);
    EXPECT_EQ(Mismatches(glow, formula), 0);
}

} // namespace
