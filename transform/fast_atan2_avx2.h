#pragma once
// atan2(y, x) four at a time in AVX2 and FMA for x >= 0, rounded as the GNU C library's
// atan2 rounds on every argument the exhaustive test gives it (angle_kinds_test.cpp).
// Included after the target options and <immintrin.h> by the sources that use it, which
// include <cmath> and <cstdint> before them.
//
// With t the smaller of |y| and x over the larger, and c = k/128 the nearest such fraction,
//   atan t = atan c + atan r,  r = (t - c) / (1 + t c),  |r| <= 1/256,
// and atan2 = atan t where |y| <= x, pi/2 - atan t where not. t and r are carried as two
// doubles, the table's atan c (or pi/2 - atan c) too, and atan r - r by its series in plain
// doubles, so the sum before its one rounding is good to about 2^-66 of the result. The
// library's atan2 is not always the nearest double: over the rows and columns of N = 8192 it
// is up to 0.5222 ulps off. Lanes within 1/32 of an ulp of a halfway point go to it.
#include "transform/atan_table.h"
#include "transform/rounded_by_hand_avx2.h"

namespace {

// Up to here every step is exact where the reasoning above says so; no row or column comes
// near.
constexpr double largestAtanArgument = 0x1p20;
constexpr double keptAtanError = 15.0 / 32.0;

inline __attribute__((always_inline)) __m256d FastAtan2(__m256d y, __m256d x, const AtanTableEntry* table,
                                                        int* kept) {
    const __m256d signBit = _mm256_set1_pd(-0.0);
    const __m256d ay = _mm256_andnot_pd(signBit, y);
    const __m256d steep = _mm256_cmp_pd(ay, x, _CMP_GT_OQ);
    const __m256d numerator = _mm256_blendv_pd(ay, x, steep);
    const __m256d denominator = _mm256_blendv_pd(x, ay, steep);

    // t = th + tl; the remainder of the division is exact.
    const __m256d th = _mm256_div_pd(numerator, denominator);
    const __m256d tl = _mm256_div_pd(_mm256_fnmadd_pd(th, denominator, numerator), denominator);

    // k = round(128 th) and c = k / 128.
    const __m256d magicSum = _mm256_fmadd_pd(th, _mm256_set1_pd(128.0), _mm256_set1_pd(roundingMagic));
    const __m256d c = _mm256_mul_pd(_mm256_sub_pd(magicSum, _mm256_set1_pd(roundingMagic)), _mm256_set1_pd(1.0 / 128));

    // r = rh + rl. th - c is exact: th is within 1/256 of c, so within a factor of two of it,
    // or c is 0. 1 + t c = dh + dl, with th c split exactly and 1 >= th c.
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d nh = _mm256_sub_pd(th, c);
    const __m256d ph = _mm256_mul_pd(th, c);
    const __m256d pl = _mm256_fmsub_pd(th, c, ph);
    const __m256d dh = _mm256_add_pd(one, ph);
    const __m256d dl = _mm256_add_pd(_mm256_sub_pd(ph, _mm256_sub_pd(dh, one)), _mm256_fmadd_pd(tl, c, pl));
    const __m256d rh = _mm256_div_pd(nh, dh);
    const __m256d e = _mm256_fnmadd_pd(rh, dh, nh);
    const __m256d rl = _mm256_div_pd(_mm256_fnmadd_pd(rh, dl, _mm256_add_pd(e, tl)), dh);

    // atan r - rh = rl + rh (-r^2/3 + r^4/5 - r^6/7 + r^8/9); the first term left out is
    // below 2^-83 of the result.
    const __m256d z = _mm256_mul_pd(rh, rh);
    __m256d p = _mm256_fmadd_pd(z, _mm256_set1_pd(1.0 / 9.0), _mm256_set1_pd(-1.0 / 7.0));
    p = _mm256_fmadd_pd(z, p, _mm256_set1_pd(1.0 / 5.0));
    p = _mm256_fmadd_pd(z, p, _mm256_set1_pd(-1.0 / 3.0));
    const __m256d tail = _mm256_fmadd_pd(_mm256_mul_pd(rh, z), p, rl);

    // The table entry of k, or of pi/2 - atan c where steep; masked, so a lane of no meaning
    // (x = y = 0 or x < 0, both left to the library) still reads inside the table.
    const __m256i whole = _mm256_sub_epi64(_mm256_castpd_si256(magicSum),
                                           _mm256_castpd_si256(_mm256_set1_pd(roundingMagic)));
    const __m256i index = _mm256_or_si256(_mm256_and_si256(whole, _mm256_set1_epi64x(atanSteepOffset - 1)),
                                          _mm256_and_si256(_mm256_castpd_si256(steep),
                                                           _mm256_set1_epi64x(atanSteepOffset)));
    const HiLoLanes entries = EntriesAt(table, index);
    const __m256d tHi = entries.hi, tLo = entries.lo;

    // T +- atan r: T + rh exactly as sh + sl (either may be the larger), then the small rest.
    const __m256d flip = _mm256_and_pd(steep, signBit);
    const __m256d srh = _mm256_xor_pd(rh, flip);
    const __m256d sh = _mm256_add_pd(tHi, srh);
    const __m256d back = _mm256_sub_pd(sh, tHi);
    const __m256d sl = _mm256_add_pd(_mm256_sub_pd(tHi, _mm256_sub_pd(sh, back)), _mm256_sub_pd(srh, back));
    const __m256d rest = _mm256_add_pd(_mm256_add_pd(sl, tLo), _mm256_xor_pd(tail, flip));
    const __m256d f = _mm256_add_pd(sh, rest);
    const __m256d roundingError = _mm256_sub_pd(rest, _mm256_sub_pd(f, sh));

    const __m256d limit = _mm256_set1_pd(largestAtanArgument);
    __m256d sure = SureLanes(f, roundingError, keptAtanError);
    sure = _mm256_and_pd(sure, _mm256_cmp_pd(x, _mm256_setzero_pd(), _CMP_GE_OQ));
    sure = _mm256_and_pd(sure, _mm256_cmp_pd(x, limit, _CMP_LE_OQ));
    sure = _mm256_and_pd(sure, _mm256_cmp_pd(ay, limit, _CMP_LE_OQ));
    *kept = _mm256_movemask_pd(sure);
    // atan2 is odd in y; the library's is too on every argument the test checks.
    return _mm256_xor_pd(f, _mm256_and_pd(y, signBit));
}

// FastAtan2 with the library in the lanes it is not sure of.
inline __m256d Atan2(__m256d y, __m256d x, const AtanTableEntry* table) {
    int kept;
    const __m256d f = FastAtan2(y, x, table, &kept);
    return WithLibraryWhereUnsure(f, kept, [](double b, double a) { return std::atan2(b, a); }, y, x);
}

} // namespace
