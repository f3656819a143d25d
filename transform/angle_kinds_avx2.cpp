// The kinds that read the direction, eight lanes at a time in AVX2 and FMA. Called only where
// the processor has both.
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
        return {::Sin(x.lo, table), ::Sin(x.hi, table)};
    }
    static Lanes Cos(Lanes x) {
        const CosTableEntry* table = CosSinTable();
        return {::Cos(x.lo, table), ::Cos(x.hi, table)};
    }
    static Lanes Sqrt(Lanes x) { return {_mm256_sqrt_pd(x.lo), _mm256_sqrt_pd(x.hi)}; }
    static Lanes Fabs(Lanes x) {
        const __m256d sign = _mm256_set1_pd(-0.0);
        return {_mm256_andnot_pd(sign, x.lo), _mm256_andnot_pd(sign, x.hi)};
    }
    static Lanes Pow(Lanes x, double y) {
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

template <>
inline Lanes kernel_terms::PlusSmallExp<LaneMath>(Lanes sum, double weight, Lanes x, Lanes floor,
                                                  double negligibleGap) {
    const ExpTableEntry* table = ExpTable();
    return {::PlusSmallExp(sum.lo, weight, x.lo, floor.lo, negligibleGap, table),
            ::PlusSmallExp(sum.hi, weight, x.hi, floor.hi, negligibleGap, table)};
}

namespace {

template <int32_t kind> struct KindValues {
    static void Of(const double* q, const double* theta, int count, double* out) {
        const int fullCount = count - count % 8;
        for (int i = 0; i < fullCount; i += 8) ValuesAt(q + i, theta + i, out + i);
        if (fullCount == count) return;
        // The last values in lanes of their own; the lanes past them hold a harmless frequency.
        double lastQ[8] = {}, lastTheta[8] = {}, last[8];
        for (int i = fullCount; i < count; ++i) lastQ[i - fullCount] = q[i], lastTheta[i - fullCount] = theta[i];
        ValuesAt(lastQ, lastTheta, last);
        for (int i = fullCount; i < count; ++i) out[i] = last[i - fullCount];
    }
    static void ValuesAt(const double* q, const double* theta, double* out) {
        const Lanes value = AngleKindFormula<kind, LaneMath>({_mm256_loadu_pd(q), _mm256_loadu_pd(q + 4)},
                                                             {_mm256_loadu_pd(theta), _mm256_loadu_pd(theta + 4)});
        _mm256_storeu_pd(out, value.lo);
        _mm256_storeu_pd(out + 4, value.hi);
    }
};

constexpr auto valuesOfKind = AngleKindTable<KindValues>(std::make_index_sequence<effectCount>());

} // namespace

void AngleKindValuesAvx2(int32_t kind, const double* q, const double* theta, int count, double* out) {
    valuesOfKind[size_t(kind)](q, theta, count, out);
}

void SinesAvx2(const double* x, double* out, int count) {
    const CosTableEntry* table = CosSinTable();
    OnArrays(x, out, count, [table](__m256d lanes) { return Sin(lanes, table); }, librarySin);
}
void DirectionsOfRowAvx2(int32_t b, const int32_t* columns, int count, double* theta) {
    const AtanTableEntry* table = AtanTable();
    const __m256d y = _mm256_set1_pd(double(b));
    const int vectorCount = count - count % 4;
    for (int l = 0; l < vectorCount; l += 4) {
        const __m256d x = _mm256_cvtepi32_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + l)));
        _mm256_storeu_pd(theta + l, Atan2(y, x, table));
    }
    for (int l = vectorCount; l < count; ++l) theta[l] = std::atan2(double(b), double(columns[l]));
}
#pragma GCC pop_options
