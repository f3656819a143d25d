#pragma once
// cos and sin of x = hi + lo, each as two doubles within about 2^-100 of the exact value:
// x = m pi/256 + delta, with the table's cos and sin of m pi/256 and the series of delta in
// two doubles. Included after fast_trig_avx2.h (its reduction constants), where std::fma is
// an instruction.
#include <cstdint>

#include "transform/double_double.h"
#include "transform/trig_table.h"

namespace {

struct CosSinTwoDoubles {
    double cosHi, cosLo, sinHi, sinLo;
};

// NaN in every member where |hi| is too large for the reduction, so that whatever uses it
// is not sure of its result and asks the library.
inline CosSinTwoDoubles CosSinOf(double hi, double lo, const CosTableEntry* table) {
    using namespace double_double;
    if (!(std::fabs(hi) < largestTrigArgument)) return {NAN, NAN, NAN, NAN};
    // m step1 and m step2 are exact, hi - m step1 too (the two are within a factor of two).
    const double m = std::nearbyint(hi * stepsPerRadian);
    const Number reduced = TwoSum(hi - m * trigStep1, -m * trigStep2);
    const Number delta = reduced + Number{lo, 0.0} - TwoProduct(m, trigStep3);

    // The series in z = delta^2 (|delta| <= pi/512 + tiny); from z^3 on (z^3 delta for sin) the
    // terms are small enough for plain doubles.
    const Number z = delta * delta;
    const double zh = z.hi;
    const double cosTail = -1.0 / 720 + zh * (1.0 / 40320 + zh * (-1.0 / 3628800 + zh * (1.0 / 479001600)));
    const double sinTail = -1.0 / 5040 + zh * (1.0 / 362880 + zh * (-1.0 / 39916800));
    const Number cosMinusOne = z * (Number{-0.5, 0.0} + z * (Reciprocal(24) + z * cosTail));
    const Number sinMinusDelta = delta * z * (-Reciprocal(6) + z * (Reciprocal(120) + z * sinTail));

    const int64_t index = int64_t(m) & (cosTableSize - 1);
    const Number c{table[index].cosHi, table[index].cosLo}, s{table[index].sinHi, table[index].sinLo};
    const Number cosine = c + (c * cosMinusOne - s * delta - s * sinMinusDelta);
    const Number sine = s + (s * cosMinusOne + c * delta + c * sinMinusDelta);
    return {cosine.hi, cosine.lo, sine.hi, sine.lo};
}

} // namespace
