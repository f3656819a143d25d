/*
 * Computes kernel values that depend on angle, and the directions of a row of frequencies, by AVX2
 * functions or by scalar code. Avx2PathProven compares the AVX2 results with the standard math
 * functions once per process, and each public function follows that one answer, so a run does not
 * mix the two paths. In the scalar path kind is a direct index into a table of template instances
 * and is not checked, so it must lie in 0 to effectCount - 1.
 */
#include "transform/angle_kinds.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "transform/compass_cos.h"
#include "transform/glow_exp.h"
#include "transform/kernel_formulas.h"
#include "transform/proven_fast_path.h"

namespace {

// The sines the kinds take, k theta and the lobes' |theta + c|, on a lattice of directions
// of N = 8192. A library that rounds differently from the checked one differs on some of them.
std::vector<double> SpotCheckArguments() {
    std::vector<double> arguments;
    // Columns start at 0, so theta stays within -pi/2 to pi/2. The steps give 68 x 123 directions
    // with 16 arguments each, 133824 in all.
    for (int32_t a = 0; a <= 4096; a += 61)
        for (int32_t b = -4096; b <= 4096; b += 67) {
            const double theta = std::atan2(double(b), double(a));
            for (double k : {1.0, 2.0, 5.0, 7.0, 10.0, 12.0, 20.0, 24.0, 26.0, 48.0}) arguments.push_back(k * theta);
            for (double c : {-1.2, -0.9, 0.1, 0.2, 0.6, 0.8}) arguments.push_back(std::fabs(theta + c));
        }
    return arguments;
}

// The directions of a lattice of N = 8192's frequencies.
bool DirectionsSpotChecked() {
    std::vector<int32_t> columns;
    for (int32_t a = 0; a <= 4096; a += 61) columns.push_back(a);
    std::vector<double> theta(columns.size());
    for (int32_t b = -4096; b <= 4096; b += 67) {
        DirectionsOfRowAvx2(b, columns.data(), int(columns.size()), theta.data());
        // Compared without tolerance: a difference in the last bit is enough to reject the fast
        // path.
        for (size_t l = 0; l < columns.size(); ++l)
            if (theta[l] != std::atan2(double(b), double(columns[l]))) return false;
    }
    return true;
}

bool Avx2PathProven() {
    // A static local is initialised once, even when threads arrive together, and later calls only
    // read it. The && chain stops at the first failure, so DirectionsSpotChecked, which calls AVX2
    // code directly, must stay behind the check that the avx2 path is available.
    static const bool proven = GlowExpProven() && CompassCosPathAvailable(CompassCosPath::avx2) &&
                               FastPathProven(SinesAvx2, [](double x) { return std::sin(x); }, SpotCheckArguments) &&
                               DirectionsSpotChecked();
    return proven;
}

// A struct around the function, because a function template cannot itself be passed as a template
// argument to AngleKindTable.
template <int32_t kind> struct KindValues {
    static void Of(const double* q, const double* theta, int count, double* out) {
        for (int i = 0; i < count; ++i) out[i] = AngleKindFormula<kind, UnderflowSkippingMath>(q[i], theta[i]);
    }
};

template <int32_t kind> struct KindPairValues {
    static void Of(const double* q, const double* theta, int count, double* upper, double* lower) {
        for (int i = 0; i < count; ++i) {
            const auto values = AngleKindPairFormula<kind, UnderflowSkippingMath>(q[i], theta[i]);
            upper[i] = values.upper, lower[i] = values.lower;
        }
    }
};

constexpr auto valuesOfKind = AngleKindTable<KindValues>(std::make_index_sequence<effectCount>());
constexpr auto pairValuesOfKind =
    AngleKindTable<KindPairValues, KindSharesTermsAtBothSigns>(std::make_index_sequence<effectCount>());

} // namespace

bool AngleKindsFast() { return Avx2PathProven(); }

void AngleKindValues(int32_t kind, const double* q, const double* theta, int count, double* out) {
    if (Avx2PathProven()) return AngleKindValuesAvx2(kind, q, theta, count, out);
    valuesOfKind[size_t(kind)](q, theta, count, out);
}

void AngleKindPairValues(int32_t kind, const double* q, const double* theta, int count, double* upper,
                         double* lower) {
    if (Avx2PathProven()) return AngleKindPairValuesAvx2(kind, q, theta, count, upper, lower);
    pairValuesOfKind[size_t(kind)](q, theta, count, upper, lower);
}

void DirectionsOfRow(int32_t b, const int32_t* columns, int count, double* theta) {
    if (Avx2PathProven()) return DirectionsOfRowAvx2(b, columns, count, theta);
    // The row is the first argument: b = 1 with column 1 gives pi/4. The zero frequency needs no
    // special case here, since atan2(0, 0) is 0.
    for (int l = 0; l < count; ++l) theta[l] = std::atan2(double(b), double(columns[l]));
}
