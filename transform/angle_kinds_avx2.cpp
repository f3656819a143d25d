// The kinds that read the direction, four lanes at a time in AVX2 and FMA. Called only where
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

// kernel_terms.h's Math on four lanes: UnderflowSkippingMath's exp and the library's sin,
// cos and pow, lane by lane in their bits.
struct LaneMath {
    using Real = Lanes;
    static Lanes Exp(Lanes x) {
        static const ExpTableEntry* const table = ExpTable();
        return {SkippingExp(x.v, table)};
    }
    static Lanes Sin(Lanes x) {
        static const CosTableEntry* const table = CosSinTable();
        return {::Sin(x.v, table)};
    }
    static Lanes Cos(Lanes x) {
        static const CosTableEntry* const table = CosSinTable();
        return {::Cos(x.v, table)};
    }
    static Lanes Sqrt(Lanes x) { return {_mm256_sqrt_pd(x.v)}; }
    static Lanes Fabs(Lanes x) { return {_mm256_andnot_pd(_mm256_set1_pd(-0.0), x.v)}; }
    static Lanes Pow(Lanes x, double y) {
        alignas(32) double lanes[4];
        _mm256_store_pd(lanes, x.v);
        for (double& lane : lanes) lane = std::pow(lane, y);
        return {_mm256_load_pd(lanes)};
    }
    static Lanes Select(LaneMask condition, Lanes ifTrue, Lanes ifFalse) {
        return ::Select(condition, ifTrue, ifFalse);
    }
};

} // namespace

// The lanes skip the exps that cannot change their sums.
template <> inline Lanes kernel_terms::Glow<LaneMath>(Lanes x) {
    static const ExpTableEntry* const table = ExpTable();
    return {GlowLanes(x.v, table)};
}

template <>
inline Lanes kernel_terms::PlusSmallExp<LaneMath>(Lanes sum, double weight, Lanes x, Lanes floor,
                                                  double negligibleGap) {
    static const ExpTableEntry* const table = ExpTable();
    return {::PlusSmallExp(sum.v, weight, x.v, floor.v, negligibleGap, table)};
}

namespace {

template <int32_t kind> struct KindValues {
    static void Of(const double* q, const double* theta, int count, double* out) {
        const int vectorCount = count - count % 4;
        for (int i = 0; i < vectorCount; i += 4)
            _mm256_storeu_pd(out + i, ValueAt(_mm256_loadu_pd(q + i), _mm256_loadu_pd(theta + i)));
        if (vectorCount == count) return;
        // The last values in lanes of their own; the lanes past them hold a harmless frequency.
        alignas(32) double lastQ[4] = {}, lastTheta[4] = {}, last[4];
        for (int i = vectorCount; i < count; ++i) lastQ[i - vectorCount] = q[i], lastTheta[i - vectorCount] = theta[i];
        _mm256_store_pd(last, ValueAt(_mm256_load_pd(lastQ), _mm256_load_pd(lastTheta)));
        for (int i = vectorCount; i < count; ++i) out[i] = last[i - vectorCount];
    }
    static __m256d ValueAt(__m256d q, __m256d theta) { return AngleKindFormula<kind, LaneMath>({q}, {theta}).v; }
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
