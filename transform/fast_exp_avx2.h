#pragma once
// exp four at a time in AVX2 and FMA, rounded as the GNU C library's exp rounds on every
// argument the exhaustive tests give it (glow_exp_test.cpp, angle_kinds_test.cpp).
// Included after the target options and <immintrin.h> by the sources that use it, which
// include <cmath> and <cstdint> before them.
//
// x = n ln2/128 + r with |r| <= ln2/256 (r as two doubles), and exp x = 2^(n/128) e^r with
// 2^(j/128), j = n mod 128, from the table as two doubles. T + T r is summed exactly, the small
// rest in plain doubles, so the sum before its one rounding is good to about 2^-66 of the
// result. The rounding error of that last step says how close the value is to a halfway
// point; lanes within 1/64 of an ulp of one go to std::exp.
#include "transform/glow_exp.h"
#include "transform/kernel_terms.h"
#include "transform/rounded_by_hand_avx2.h"

namespace {

// ln2/128 = step1 + step2 + step3 to about 2^-128; step1 and step2 have at most 33 significant
// bits, so n * step1 and n * step2 are exact for every |n| below 2^20.
constexpr double step1 = 0x1.62e42ffp-8;
constexpr double step2 = -0x1.718432a2p-42;
constexpr double step3 = 0x1.3c7673007e5edp-76;
constexpr double stepsPerUnit = 0x1.71547652b82fep+7; // 128 / ln2
// Between these exp x is a normal number, so scaling by 2^k is exact, and n is below 2^20.
constexpr double smallestNormalArgument = -708.0;
constexpr double largestScaledArgument = 709.0;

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
    const HiLoLanes entries = EntriesAt(table, j);
    const __m256d tHi = entries.hi, tLo = entries.lo;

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
    sure = _mm256_and_pd(sure, _mm256_cmp_pd(x, _mm256_set1_pd(largestScaledArgument), _CMP_LE_OQ));
    *kept = _mm256_movemask_pd(sure);
    return _mm256_mul_pd(f, scale);
}

constexpr auto libraryExp = [](double argument) { return std::exp(argument); };

inline __m256d Exp(__m256d x, const ExpTableEntry* table) {
    return Checked(x, [table](__m256d lanes, int* kept) { return FastExp(lanes, table, kept); }, libraryExp);
}

// UnderflowSkippingMath::Exp: +0.0 below the limit, where the library gives it too.
inline __m256d SkippingExp(__m256d x, const ExpTableEntry* table) {
    const __m256d below = _mm256_cmp_pd(x, _mm256_set1_pd(kernel_terms::expUnderflowLimit), _CMP_LT_OQ);
    const int skipped = _mm256_movemask_pd(below);
    if (skipped == 0xF) return _mm256_setzero_pd();
    int kept;
    // The skipped lanes, and those FastExp leaves to the library for their size, get an
    // argument in range; their result is dropped.
    const __m256d outside = _mm256_or_pd(below, _mm256_cmp_pd(x, _mm256_set1_pd(largestScaledArgument), _CMP_GT_OQ));
    const __m256d f = FastExp(_mm256_blendv_pd(x, _mm256_set1_pd(-1.0), outside), table, &kept);
    kept &= ~_mm256_movemask_pd(outside);
    return WithLibraryWhereUnsure(_mm256_blendv_pd(f, _mm256_setzero_pd(), below), kept | skipped, libraryExp, x);
}

// sum + weight e^x, for a sum of positive terms one of which is t = floorWeight e^floor. The
// sum is at least t, so a term below half t's last place (more than 2^-54 t; 2^-53 t where t
// is a power of two) leaves it unchanged. The exp is skipped where every lane's x is below
// floor + negligibleGap, a gap each caller derives from that bound with room to spare for
// the roundings of its exps and products.
inline __m256d PlusSmallExp(__m256d sum, double weight, __m256d x, __m256d floor, double negligibleGap,
                            const ExpTableEntry* table) {
    const __m256d counts = _mm256_cmp_pd(x, _mm256_add_pd(floor, _mm256_set1_pd(negligibleGap)), _CMP_GE_OQ);
    if (_mm256_movemask_pd(counts) == 0) return sum;
    return _mm256_add_pd(sum, _mm256_mul_pd(_mm256_set1_pd(weight), SkippingExp(x, table)));
}

// kernel_terms::Glow on four lanes. Its sum is at least 1 = e^0, so the last two exps are
// skipped where every lane's would add less than 2^-53: 0.5 e^x for x < -37 and 2 e^x for
// x < -38.
inline __m256d GlowLanes(__m256d x, const ExpTableEntry* table) {
    const __m256d zero = _mm256_setzero_pd();
    const __m256d first = SkippingExp(_mm256_mul_pd(_mm256_set1_pd(-50.0), x), table);
    __m256d sum = _mm256_add_pd(_mm256_set1_pd(1.0), _mm256_mul_pd(_mm256_set1_pd(0.03), first));
    sum = PlusSmallExp(sum, 0.5, _mm256_mul_pd(_mm256_set1_pd(-5000.0), x), zero, -37.0, table);
    return PlusSmallExp(sum, 2.0, _mm256_mul_pd(_mm256_set1_pd(-50000.0), x), zero, -38.0, table);
}

} // namespace
