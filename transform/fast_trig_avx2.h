#pragma once
// cos and sin four at a time in AVX2 and FMA, rounded as the GNU C library's rounds on every
// argument the exhaustive tests give them (compass_cos_test.cpp, angle_kinds_test.cpp).
// Included after the target options and <immintrin.h> by the sources that use it, which
// include <cmath> and <cstdint> before them.
//
// |x| = m pi/256 + d with |d| <= pi/512 (d as two doubles), and with C and S the cos and sin
// of m pi/256 from the table:
//   cos |x| = C - S d + C (cos d - 1) - S (sin d - d),
//   sin |x| = S + C d + S (cos d - 1) + C (sin d - d).
// The first two terms are summed exactly, the small rest in plain doubles, so the sum before
// its one rounding is good to about 2^-65 of the result. The rounding error of that last
// step says how close the value is to a halfway point; lanes within 1/64 of an ulp of one go
// to the library.
#include "transform/rounded_by_hand_avx2.h"
#include "transform/trig_table.h"

namespace {

// pi/256 = step1 + step2 + step3 to about 2^-127; step1 and step2 have 33 significant bits,
// so m * step1 and m * step2 are exact for every m below 2^20.
constexpr double trigStep1 = 0x1.921fb544p-7;
constexpr double trigStep2 = 0x1.0b4611a6p-41;
constexpr double trigStep3 = 0x1.3198a2e037073p-76;
constexpr double stepsPerRadian = 0x1.45f306dc9c883p+6; // 256/pi
// m stays below 2^20 up to here; no kernel's argument comes near.
constexpr double largestTrigArgument = 12288.0;
// Near a zero of cos or sin the absolute errors of the reduction and the table are no longer
// small beside the value, so smaller results go to the library.
constexpr double smallestSureTrigResult = 0x1p-20;

// |x| reduced, its table entries and the small terms of cos d and sin d.
struct TrigParts {
    __m256d ax, d, dLow, cosHi, sinHi, cosLo, sinLo, cosMinusOne, sinMinusD;
};

inline __attribute__((always_inline)) TrigParts PartsOf(__m256d x, const CosTableEntry* table) {
    const __m256d ax = _mm256_andnot_pd(_mm256_set1_pd(-0.0), x);
    const Reduced reduced = Reduce(ax, stepsPerRadian, {trigStep1, trigStep2, trigStep3});
    const __m256d magicSum = reduced.magicSum, d = reduced.d, dLow = reduced.dLow;

    // The table entries of m mod 512, by their byte offsets.
    alignas(32) int64_t offset[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(offset),
                       _mm256_slli_epi64(_mm256_and_si256(_mm256_castpd_si256(magicSum), _mm256_set1_epi64x(511)), 5));
    const char* base = reinterpret_cast<const char*>(table);
    const __m256d e0 = _mm256_load_pd(reinterpret_cast<const double*>(base + offset[0]));
    const __m256d e1 = _mm256_load_pd(reinterpret_cast<const double*>(base + offset[1]));
    const __m256d e2 = _mm256_load_pd(reinterpret_cast<const double*>(base + offset[2]));
    const __m256d e3 = _mm256_load_pd(reinterpret_cast<const double*>(base + offset[3]));
    const __m256d t0 = _mm256_unpacklo_pd(e0, e1), t1 = _mm256_unpackhi_pd(e0, e1);
    const __m256d t2 = _mm256_unpacklo_pd(e2, e3), t3 = _mm256_unpackhi_pd(e2, e3);
    TrigParts parts;
    parts.ax = ax, parts.d = d, parts.dLow = dLow;
    parts.cosHi = _mm256_permute2f128_pd(t0, t2, 0x20);
    parts.sinHi = _mm256_permute2f128_pd(t0, t2, 0x31);
    parts.cosLo = _mm256_permute2f128_pd(t1, t3, 0x20);
    parts.sinLo = _mm256_permute2f128_pd(t1, t3, 0x31);

    // cos d - 1 (with the first-order effect of dLow) and sin d - d.
    const __m256d d2 = _mm256_mul_pd(d, d);
    __m256d c = _mm256_fmadd_pd(d2, _mm256_set1_pd(1.0 / 40320.0), _mm256_set1_pd(-1.0 / 720.0));
    c = _mm256_fmadd_pd(d2, c, _mm256_set1_pd(1.0 / 24.0));
    c = _mm256_fmadd_pd(d2, c, _mm256_set1_pd(-0.5));
    parts.cosMinusOne = _mm256_fnmadd_pd(d, dLow, _mm256_mul_pd(d2, c));
    __m256d p = _mm256_fmadd_pd(d2, _mm256_set1_pd(1.0 / 362880.0), _mm256_set1_pd(-1.0 / 5040.0));
    p = _mm256_fmadd_pd(d2, p, _mm256_set1_pd(1.0 / 120.0));
    p = _mm256_fmadd_pd(d2, p, _mm256_set1_pd(-1.0 / 6.0));
    parts.sinMinusD = _mm256_mul_pd(_mm256_mul_pd(d, d2), p);
    return parts;
}

// The kept bits of f = sh + rest: sure to be the library's bits (SureLanes), |x| in range and
// f not too small.
inline __attribute__((always_inline)) int KeptTrigLanes(__m256d sh, __m256d rest, __m256d f, __m256d ax) {
    const __m256d roundingError = _mm256_sub_pd(rest, _mm256_sub_pd(f, sh));
    __m256d sure = SureLanes(f, roundingError);
    sure = _mm256_and_pd(sure, _mm256_cmp_pd(ax, _mm256_set1_pd(largestTrigArgument), _CMP_LT_OQ));
    const __m256d size = _mm256_andnot_pd(_mm256_set1_pd(-0.0), f);
    sure = _mm256_and_pd(sure, _mm256_cmp_pd(size, _mm256_set1_pd(smallestSureTrigResult), _CMP_GE_OQ));
    return _mm256_movemask_pd(sure);
}

// cos of four arguments; bit l of *kept is set where lane l is sure to be the library's bits.
inline __attribute__((always_inline)) __m256d FastCos(__m256d x, const CosTableEntry* table, int* kept) {
    const TrigParts t = PartsOf(x, table);
    // C - S d exactly as sh + sl - pl: |C| >= |S d| unless C is zero.
    const __m256d ph = _mm256_mul_pd(t.sinHi, t.d);
    const __m256d pl = _mm256_fmsub_pd(t.sinHi, t.d, ph);
    const __m256d sh = _mm256_sub_pd(t.cosHi, ph);
    const __m256d sl = _mm256_sub_pd(_mm256_sub_pd(t.cosHi, sh), ph);
    const __m256d lows = _mm256_sub_pd(t.cosLo, _mm256_fmadd_pd(t.sinLo, t.d, _mm256_mul_pd(t.sinHi, t.dLow)));
    const __m256d smalls = _mm256_fmsub_pd(t.cosHi, t.cosMinusOne, _mm256_mul_pd(t.sinHi, t.sinMinusD));
    const __m256d rest = _mm256_add_pd(_mm256_add_pd(_mm256_sub_pd(sl, pl), lows), smalls);
    const __m256d f = _mm256_add_pd(sh, rest);
    *kept = KeptTrigLanes(sh, rest, f, t.ax);
    return f;
}

// sin of four arguments, as FastCos.
inline __attribute__((always_inline)) __m256d FastSin(__m256d x, const CosTableEntry* table, int* kept) {
    const TrigParts t = PartsOf(x, table);
    // S + C d exactly as sh + sl + pl, by a sum that needs no order: S is zero at m = 256.
    const __m256d ph = _mm256_mul_pd(t.cosHi, t.d);
    const __m256d pl = _mm256_fmsub_pd(t.cosHi, t.d, ph);
    const __m256d sh = _mm256_add_pd(t.sinHi, ph);
    const __m256d back = _mm256_sub_pd(sh, t.sinHi);
    const __m256d sl =
        _mm256_add_pd(_mm256_sub_pd(t.sinHi, _mm256_sub_pd(sh, back)), _mm256_sub_pd(ph, back));
    const __m256d lows = _mm256_add_pd(t.sinLo, _mm256_fmadd_pd(t.cosLo, t.d, _mm256_mul_pd(t.cosHi, t.dLow)));
    const __m256d smalls = _mm256_fmadd_pd(t.sinHi, t.cosMinusOne, _mm256_mul_pd(t.cosHi, t.sinMinusD));
    const __m256d rest = _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(sl, pl), lows), smalls);
    const __m256d f = _mm256_add_pd(sh, rest);
    *kept = KeptTrigLanes(sh, rest, f, t.ax);
    // sin is odd; the library's is too on every argument the tests check.
    return _mm256_xor_pd(f, _mm256_and_pd(x, _mm256_set1_pd(-0.0)));
}

constexpr auto libraryCos = [](double argument) { return std::cos(argument); };
constexpr auto librarySin = [](double argument) { return std::sin(argument); };

// FastCos and FastSin with the library in the lanes they are not sure of.
inline __m256d Cos(__m256d x, const CosTableEntry* table) {
    return Checked(x, [table](__m256d lanes, int* kept) { return FastCos(lanes, table, kept); }, libraryCos);
}

inline __m256d Sin(__m256d x, const CosTableEntry* table) {
    return Checked(x, [table](__m256d lanes, int* kept) { return FastSin(lanes, table, kept); }, librarySin);
}

} // namespace
