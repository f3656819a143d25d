// exp four at a time in AVX2 and FMA. Called only where the processor has both.
//
// x = n ln2/128 + r with |r| <= ln2/256 (r as two doubles), and exp x = 2^(n/128) e^r with
// 2^(j/128), j = n mod 128, from the table as two doubles. T + T r is summed exactly, the small
// rest in plain doubles, so the sum before its one rounding is good to about 2^-66 of the
// result. The rounding error of that last step says how close the value is to a halfway
// point; lanes within 1/64 of an ulp of one go to std::exp.
#include <cmath>
#include <cstdint>

#include "transform/glow_exp.h"
#include "transform/kernel_formulas.h"

#pragma GCC push_options
#pragma GCC target("avx2,fma")
#include <immintrin.h>

#include "transform/rounded_by_hand_avx2.h"

namespace {

// ln2/128 = step1 + step2 + step3 to about 2^-128; step1 and step2 have at most 33 significant
// bits, so n * step1 and n * step2 are exact for every |n| below 2^20.
constexpr double step1 = 0x1.62e42ffp-8;
constexpr double step2 = -0x1.718432a2p-42;
constexpr double step3 = 0x1.3c7673007e5edp-76;
constexpr double stepsPerUnit = 0x1.71547652b82fep+7; // 128 / ln2
// Above this exp x is a normal number, so scaling by 2^k is exact.
constexpr double smallestNormalArgument = -708.0;

// exp of four arguments; bit l of *kept is set where lane l is sure to be the library's
// bits (SureLanes).
inline __attribute__((always_inline)) __m256d FastExp(__m256d x, const ExpTableEntry* table, int* kept) {
    const Reduced reduced = Reduce(x, stepsPerUnit, {step1, step2, step3});
    const __m256d magicSum = reduced.magicSum, r = reduced.d, rLow = reduced.dLow;

    // n as an integer, j = n mod 128 and 2^k for k = (n - j) / 128.
    const __m256i whole = _mm256_sub_epi64(_mm256_castpd_si256(magicSum),
                                           _mm256_castpd_si256(_mm256_set1_pd(roundingMagic)));
    const __m256i j = _mm256_and_si256(whole, _mm256_set1_epi64x(127));
    const __m256d scale = _mm256_castsi256_pd(_mm256_add_epi64(
        _mm256_slli_epi64(_mm256_sub_epi64(whole, j), 45), _mm256_set1_epi64x(int64_t(1023) << 52)));
    alignas(32) int64_t index[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(index), j);
    const __m128d e0 = _mm_load_pd(&table[index[0]].hi), e1 = _mm_load_pd(&table[index[1]].hi);
    const __m128d e2 = _mm_load_pd(&table[index[2]].hi), e3 = _mm_load_pd(&table[index[3]].hi);
    const __m256d t02 = _mm256_set_m128d(e2, e0), t13 = _mm256_set_m128d(e3, e1);
    const __m256d tHi = _mm256_unpacklo_pd(t02, t13);
    const __m256d tLo = _mm256_unpackhi_pd(t02, t13);

    // e^r - 1 - r by its Taylor series; the first term left out is below 2^-72.
    __m256d p = _mm256_fmadd_pd(r, _mm256_set1_pd(1.0 / 720.0), _mm256_set1_pd(1.0 / 120.0));
    p = _mm256_fmadd_pd(r, p, _mm256_set1_pd(1.0 / 24.0));
    p = _mm256_fmadd_pd(r, p, _mm256_set1_pd(1.0 / 6.0));
    p = _mm256_fmadd_pd(r, p, _mm256_set1_pd(0.5));
    p = _mm256_mul_pd(_mm256_mul_pd(r, r), p);

    // T + T r exactly as sh + sl + pl: |T| > |T r|.
    const __m256d ph = _mm256_mul_pd(tHi, r);
    const __m256d pl = _mm256_fmsub_pd(tHi, r, ph);
    const __m256d sh = _mm256_add_pd(tHi, ph);
    const __m256d sl = _mm256_sub_pd(ph, _mm256_sub_pd(sh, tHi));
    __m256d rest = _mm256_fmadd_pd(tHi, _mm256_add_pd(rLow, p), _mm256_add_pd(sl, pl));
    rest = _mm256_add_pd(rest, _mm256_fmadd_pd(tLo, _mm256_add_pd(r, p), tLo));
    const __m256d f = _mm256_add_pd(sh, rest);
    const __m256d roundingError = _mm256_sub_pd(rest, _mm256_sub_pd(f, sh));

    __m256d sure = SureLanes(f, roundingError);
    sure = _mm256_and_pd(sure, _mm256_cmp_pd(x, _mm256_set1_pd(smallestNormalArgument), _CMP_GE_OQ));
    *kept = _mm256_movemask_pd(sure);
    return _mm256_mul_pd(f, scale);
}

constexpr auto libraryExp = [](double argument) { return std::exp(argument); };

__m256d Exp(__m256d x, const ExpTableEntry* table) {
    int kept;
    const __m256d f = FastExp(x, table, &kept);
    return WithLibraryWhereUnsure(f, x, kept, libraryExp);
}

// UnderflowSkippingMath::Exp: +0.0 below the limit, where the library gives it too.
__m256d SkippingExp(__m256d x, const ExpTableEntry* table) {
    const __m256d below = _mm256_cmp_pd(x, _mm256_set1_pd(UnderflowSkippingMath::expUnderflowLimit), _CMP_LT_OQ);
    const int skipped = _mm256_movemask_pd(below);
    if (skipped == 0xF) return _mm256_setzero_pd();
    int kept;
    // The skipped lanes get an argument in range, and their result is dropped.
    const __m256d f = FastExp(_mm256_blendv_pd(x, _mm256_set1_pd(-1.0), below), table, &kept);
    return WithLibraryWhereUnsure(_mm256_blendv_pd(f, _mm256_setzero_pd(), below), x, kept | skipped, libraryExp);
}

} // namespace

void ExpOfNonPositiveAvx2(const double* x, double* out, int count) {
    const ExpTableEntry* table = ExpTable();
    const int vectorCount = count - count % 4;
    for (int i = 0; i < vectorCount; i += 4) _mm256_storeu_pd(out + i, Exp(_mm256_loadu_pd(x + i), table));
    for (int i = vectorCount; i < count; ++i) out[i] = std::exp(x[i]);
}

// kernel_terms::Glow (with its pass, the 1.0) or GlowWithoutPass lane by lane: the same
// products and sums in the same order.
template <bool withPass> void GlowTermsOfRadiiAvx2(const double* q, int count, double* out) {
    const ExpTableEntry* table = ExpTable();
    const int vectorCount = count - count % 4;
    for (int i = 0; i < vectorCount; i += 4) {
        const __m256d x = _mm256_loadu_pd(q + i);
        const __m256d first = SkippingExp(_mm256_mul_pd(_mm256_set1_pd(-50.0), x), table);
        const __m256d second = SkippingExp(_mm256_mul_pd(_mm256_set1_pd(-5000.0), x), table);
        const __m256d third = SkippingExp(_mm256_mul_pd(_mm256_set1_pd(-50000.0), x), table);
        __m256d sum = _mm256_mul_pd(_mm256_set1_pd(0.03), first);
        if constexpr (withPass) sum = _mm256_add_pd(_mm256_set1_pd(1.0), sum);
        sum = _mm256_add_pd(sum, _mm256_mul_pd(_mm256_set1_pd(0.5), second));
        sum = _mm256_add_pd(sum, _mm256_mul_pd(_mm256_set1_pd(2.0), third));
        _mm256_storeu_pd(out + i, sum);
    }
    for (int i = vectorCount; i < count; ++i)
        out[i] = withPass ? kernel_terms::Glow<UnderflowSkippingMath>(q[i])
                          : kernel_terms::GlowWithoutPass<UnderflowSkippingMath>(q[i]);
}

template void GlowTermsOfRadiiAvx2<true>(const double* q, int count, double* out);
template void GlowTermsOfRadiiAvx2<false>(const double* q, int count, double* out);
#pragma GCC pop_options
