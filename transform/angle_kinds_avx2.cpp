// The kinds that read the direction, eight lanes at a time in AVX2 and FMA. Called only where
// the processor has both.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "transform/angle_kinds.h"

#pragma GCC push_options
#pragma GCC target("avx2,fma")
#include <immintrin.h>

#include "transform/fast_atan2_avx2.h"
#include "transform/fast_exp_avx2.h"
#include "transform/fast_trig_avx2.h"
#include "transform/kernel_terms.h"
#include "transform/lanes_avx2.h"

namespace {

// kernel_terms.h's Math on the lanes: UnderflowSkippingMath's exp and the library's sin, cos
// and pow, lane by lane in their bits. The tables are asked for at each call: a static copy
// of the pointer here brought guard code that left the formulas slower by a tenth.
struct LaneMath {
    using Real = Lanes;
    static Lanes Exp(Lanes x) {
        const ExpTableEntry* table = ExpTable();
        return {SkippingExp(x.lo, table), SkippingExp(x.hi, table)};
    }
    static Lanes Sin(Lanes x) {
        const CosTableEntry* table = CosSinTable();
        // The leading :: is needed because inside LaneMath the member names hide the four-lane
        // functions at global scope. In Select, whose member takes the same number of arguments,
        // leaving it out would make the call recurse into itself.
        return {::Sin(x.lo, table), ::Sin(x.hi, table)};
    }
    static Lanes Cos(Lanes x) {
        const CosTableEntry* table = CosSinTable();
        return {::Cos(x.lo, table), ::Cos(x.hi, table)};
    }
    static Lanes Sqrt(Lanes x) { return {_mm256_sqrt_pd(x.lo), _mm256_sqrt_pd(x.hi)}; }
    static Lanes Fabs(Lanes x) {
        // -0.0 has the sign bit alone set, so andnot clears that bit and keeps the rest: -2.5
        // becomes 2.5 and -0.0 becomes 0.0.
        const __m256d sign = _mm256_set1_pd(-0.0);
        return {_mm256_andnot_pd(sign, x.lo), _mm256_andnot_pd(sign, x.hi)};
    }
    static Lanes Pow(Lanes x, double y) {
        // The powers go through memory one lane at a time, since only std::pow itself gives the
        // library's bits. The aligned stores and loads fault on an address that is not a multiple
        // of 32, hence the alignas.
        alignas(32) double lanes[8];
        _mm256_store_pd(lanes, x.lo);
        _mm256_store_pd(lanes + 4, x.hi);
        for (double& lane : lanes) lane = std::pow(lane, y);
        return {_mm256_load_pd(lanes), _mm256_load_pd(lanes + 4)};
    }
    static Lanes Select(LaneMask condition, Lanes ifTrue, Lanes ifFalse) {
        return ::Select(condition, ifTrue, ifFalse);
    }
};

} // namespace

// The lanes skip the exps that cannot change their sums.
template <> inline Lanes kernel_terms::Glow<LaneMath>(Lanes x) {
    const ExpTableEntry* table = ExpTable();
    return {GlowLanes(x.lo, table), GlowLanes(x.hi, table)};
}

// Both specializations have to stand before KindValues and KindPairValues, whose formulas would
// otherwise instantiate the general templates for LaneMath first. They also have to be outside the
// unnamed namespace, as a specialization must be declared in a namespace that encloses its
// template.
template <>
inline Lanes kernel_terms::PlusSmallExp<LaneMath>(Lanes sum, double weight, Lanes x, Lanes floor,
                                                  double negligibleGap) {
    const ExpTableEntry* table = ExpTable();
    return {::PlusSmallExp(sum.lo, weight, x.lo, floor.lo, negligibleGap, table),
            ::PlusSmallExp(sum.hi, weight, x.hi, floor.hi, negligibleGap, table)};
}

namespace {

// group(q, theta, first, second) on each eight lanes; the last ones padded with a harmless
// frequency. second may be null.
template <class Group>
void InGroupsOfEight(const double* q, const double* theta, int count, double* first, double* second, Group group) {
    // With count = 19, two groups cover elements 0..15 and the remaining 3 go through the padded
    // arrays below.
    const int fullCount = count - count % 8;
    // A null second is passed on as null, not offset, as arithmetic on it would give a pointer
    // that no longer tests as null.
    for (int i = 0; i < fullCount; i += 8) group(q + i, theta + i, first + i, second ? second + i : nullptr);
    const int rest = count - fullCount;
    if (rest == 0) return;
    // The inputs are zeroed, so unused lanes compute at q = 0 and theta = 0. The outputs need no
    // start value, because the group fills the lanes that are copied back.
    double lastQ[8] = {}, lastTheta[8] = {}, lastFirst[8], lastSecond[8];
    std::copy_n(q + fullCount, rest, lastQ);
    std::copy_n(theta + fullCount, rest, lastTheta);
    // Here the group gets a real fourth pointer even when second is null, so a group must not take
    // that pointer as a sign that a second output is wanted.
    group(lastQ, lastTheta, lastFirst, lastSecond);
    // Only the rest lanes are copied, so nothing is written past count in the caller's arrays.
    std::copy_n(lastFirst, rest, first + fullCount);
    if (second) std::copy_n(lastSecond, rest, second + fullCount);
}

// Unaligned loads, since callers' arrays need only the alignment of a double. Elements 0..3 go to
// lo and 4..7 to hi, and StoreLanes keeps the same order.
inline Lanes LoadLanes(const double* x) { return {_mm256_loadu_pd(x), _mm256_loadu_pd(x + 4)}; }
inline void StoreLanes(double* out, Lanes x) {
    _mm256_storeu_pd(out, x.lo);
    _mm256_storeu_pd(out + 4, x.hi);
}

template <int32_t kind> struct KindValues {
    static void Of(const double* q, const double* theta, int count, double* out) {
        // The kind is a template argument, so the formula is fixed at compile time and no group
        // branches on it.
        InGroupsOfEight(q, theta, count, out, nullptr, [](const double* q8, const double* theta8, double* out8, double*) {
            StoreLanes(out8, AngleKindFormula<kind, LaneMath>(LoadLanes(q8), LoadLanes(theta8)));
        });
    }
};

template <int32_t kind> struct KindPairValues {
    static void Of(const double* q, const double* theta, int count, double* upper, double* lower) {
        InGroupsOfEight(q, theta, count, upper, lower,
                        [](const double* q8, const double* theta8, double* upper8, double* lower8) {
                            // One evaluation gives both signs: upper belongs to theta and lower to
                            // -theta, so the caller passes only the positive angles' row.
                            const auto values = AngleKindPairFormula<kind, LaneMath>(LoadLanes(q8), LoadLanes(theta8));
                            StoreLanes(upper8, values.upper);
                            StoreLanes(lower8, values.lower);
                        });
    }
};

constexpr auto valuesOfKind = AngleKindTable<KindValues>(std::make_index_sequence<effectCount>());
constexpr auto pairValuesOfKind =
    AngleKindTable<KindPairValues, KindSharesTermsAtBothSigns>(std::make_index_sequence<effectCount>());

} // namespace

void AngleKindValuesAvx2(int32_t kind, const double* q, const double* theta, int count, double* out) {
    // The kind is used directly as an index, so it must lie in 0..effectCount-1 and be one that
    // reads the direction.
    valuesOfKind[size_t(kind)](q, theta, count, out);
}

void AngleKindPairValuesAvx2(int32_t kind, const double* q, const double* theta, int count, double* upper,
                             double* lower) {
    pairValuesOfKind[size_t(kind)](q, theta, count, upper, lower);
}

void SinesAvx2(const double* x, double* out, int count) {
    const CosTableEntry* table = CosSinTable();
    OnArrays(x, out, count, [table](__m256d lanes) { return Sin(lanes, table); }, librarySin);
}

void DirectionsOfRowAvx2(int32_t b, const int32_t* columns, int count, double* theta) {
    const AtanTableEntry* table = AtanTable();
    const __m256d y = _mm256_set1_pd(double(b));
    // Four at a time here, not eight: for count = 10 the lanes take columns 0..7 and the last loop
    // takes 8 and 9.
    const int vectorCount = count - count % 4;
    for (int l = 0; l < vectorCount; l += 4) {
        // Every int32 is exact as a double, so the lanes and the scalar loop see the same
        // arguments and an element's result does not depend on which of them handles it.
        const __m256d x = _mm256_cvtepi32_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + l)));
        _mm256_storeu_pd(theta + l, Atan2(y, x, table));
    }
    for (int l = vectorCount; l < count; ++l) theta[l] = std::atan2(double(b), double(columns[l]));
}
#pragma GCC pop_options
