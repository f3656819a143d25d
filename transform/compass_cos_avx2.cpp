// Compass cosines four at a time in AVX2 and FMA. Called only where the processor has both.
//
// x = m pi/256 + d with |d| <= pi/512 (d as two doubles), and with C and S the cos and sin of
// m pi/256 from the table, cos x = C - S d + C (cos d - 1) - S (sin d - d). C - S d is summed
// exactly, the small rest in plain doubles, so the sum before its one rounding is good to
// about 2^-65 of the result. The rounding error of that last step says how close the value
// is to a halfway point; lanes within 1/64 of an ulp of one go to std::cos.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "transform/compass_cos_table.h"

#pragma GCC push_options
#pragma GCC target("avx2,fma")
#include <immintrin.h>

#include "transform/rounded_by_hand_avx2.h"

namespace {

// pi/256 = step1 + step2 + step3 to about 2^-127; step1 and step2 have 33 significant bits,
// so m * step1 and m * step2 are exact for every m below 2^20.
constexpr double step1 = 0x1.921fb544p-7;
constexpr double step2 = 0x1.0b4611a6p-41;
constexpr double step3 = 0x1.3198a2e037073p-76;
constexpr double stepsPerRadian = 0x1.45f306dc9c883p+6; // 256/pi
// m stays below 2^20 up to here; no compass argument comes near.
constexpr double largestArgument = 12288.0;

// cos of four arguments; bit l of *kept is set where lane l is sure to be the library's
// bits (SureLanes).
inline __attribute__((always_inline)) __m256d FastCos(__m256d x, const CosTableEntry* table, int* kept) {
    const __m256d signBit = _mm256_set1_pd(-0.0);
    const __m256d ax = _mm256_andnot_pd(signBit, x);
    const Reduced reduced = Reduce(ax, stepsPerRadian, {step1, step2, step3});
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
    const __m256d cosHi = _mm256_permute2f128_pd(t0, t2, 0x20);
    const __m256d sinHi = _mm256_permute2f128_pd(t0, t2, 0x31);
    const __m256d cosLo = _mm256_permute2f128_pd(t1, t3, 0x20);
    const __m256d sinLo = _mm256_permute2f128_pd(t1, t3, 0x31);

    // cos d - 1 (with the first-order effect of dLow) and sin d - d.
    const __m256d d2 = _mm256_mul_pd(d, d);
    __m256d c = _mm256_fmadd_pd(d2, _mm256_set1_pd(1.0 / 40320.0), _mm256_set1_pd(-1.0 / 720.0));
    c = _mm256_fmadd_pd(d2, c, _mm256_set1_pd(1.0 / 24.0));
    c = _mm256_fmadd_pd(d2, c, _mm256_set1_pd(-0.5));
    const __m256d cosMinusOne = _mm256_fnmadd_pd(d, dLow, _mm256_mul_pd(d2, c));
    __m256d p = _mm256_fmadd_pd(d2, _mm256_set1_pd(1.0 / 362880.0), _mm256_set1_pd(-1.0 / 5040.0));
    p = _mm256_fmadd_pd(d2, p, _mm256_set1_pd(1.0 / 120.0));
    p = _mm256_fmadd_pd(d2, p, _mm256_set1_pd(-1.0 / 6.0));
    const __m256d sinMinusD = _mm256_mul_pd(_mm256_mul_pd(d, d2), p);

    // C - S d exactly as sh + sl - pl: |C| >= |S d| unless C is zero.
    const __m256d ph = _mm256_mul_pd(sinHi, d);
    const __m256d pl = _mm256_fmsub_pd(sinHi, d, ph);
    const __m256d sh = _mm256_sub_pd(cosHi, ph);
    const __m256d sl = _mm256_sub_pd(_mm256_sub_pd(cosHi, sh), ph);
    const __m256d lows = _mm256_sub_pd(cosLo, _mm256_fmadd_pd(sinLo, d, _mm256_mul_pd(sinHi, dLow)));
    const __m256d smalls = _mm256_fmsub_pd(cosHi, cosMinusOne, _mm256_mul_pd(sinHi, sinMinusD));
    const __m256d rest = _mm256_add_pd(_mm256_add_pd(_mm256_sub_pd(sl, pl), lows), smalls);
    const __m256d f = _mm256_add_pd(sh, rest);
    const __m256d roundingError = _mm256_sub_pd(rest, _mm256_sub_pd(f, sh));

    __m256d sure = SureLanes(f, roundingError);
    sure = _mm256_and_pd(sure, _mm256_cmp_pd(ax, _mm256_set1_pd(largestArgument), _CMP_LT_OQ));
    *kept = _mm256_movemask_pd(sure);
    return f;
}

// FastCos with std::cos in the lanes it is not sure of.
__m256d Cos(__m256d x, const CosTableEntry* table) {
    int kept;
    const __m256d f = FastCos(x, table, &kept);
    return WithLibraryWhereUnsure(f, x, kept, [](double argument) { return std::cos(argument); });
}

} // namespace

void AddCompassDirectionsAvx2(const kernel_terms::CompassTerm& term, int32_t row, int count,
                              double* sums) {
    const CosTableEntry* table = CompassCosTable();
    const double b = term.bFactor * row;
    const __m256d scale = _mm256_set1_pd(term.scale);
    const int vectorCount = count - count % 4;
    // Blocks of the row small enough to stay in the first-level cache through every
    // direction. The lanes FastCos is not sure of are noted without a branch and redone
    // after each direction's pass, before its terms are added.
    constexpr int block = 512;
    alignas(32) double terms[block];
    int unsure[block];
    for (int first = 0; first < vectorCount; first += block) {
        const int length = std::min(block, vectorCount - first);
        for (size_t k = 1; k < kernel_terms::compassDirections.size(); ++k) {
            const kernel_terms::CompassDirection& direction = kernel_terms::compassDirections[k];
            const __m256d cosine = _mm256_set1_pd(direction.cosine);
            const __m256d bSine = _mm256_set1_pd(b * direction.sine);
            const double step = term.aFactor;
            const double a0 = step * (first + 1);
            __m256d a = _mm256_setr_pd(a0, a0 + step, a0 + 2 * step, a0 + 3 * step);
            const __m256d aStep = _mm256_set1_pd(4 * step);
            int unsureCount = 0;
            for (int i = 0; i < length; i += 4) {
                const __m256d x = _mm256_mul_pd(scale, _mm256_add_pd(_mm256_mul_pd(a, cosine), bSine));
                int kept;
                _mm256_store_pd(terms + i, FastCos(x, table, &kept));
                for (int l = 0; l < 4; ++l) {
                    unsure[unsureCount] = i + l;
                    unsureCount += ~kept >> l & 1;
                }
                a = _mm256_add_pd(a, aStep);
            }
            for (int j = 0; j < unsureCount; ++j) {
                const int i = unsure[j];
                terms[i] = std::cos(term.scale * (term.aFactor * (first + i + 1) * direction.cosine +
                                                  term.bFactor * row * direction.sine));
            }
            for (int i = 0; i < length; i += 4)
                _mm256_storeu_pd(sums + first + i,
                                 _mm256_add_pd(_mm256_loadu_pd(sums + first + i), _mm256_load_pd(terms + i)));
        }
    }
    AddCompassDirectionsLibrary(term, row, vectorCount, count, sums);
}

void CompassCosinesAvx2(const double* x, double* out, int count) {
    const CosTableEntry* table = CompassCosTable();
    const int vectorCount = count - count % 4;
    for (int i = 0; i < vectorCount; i += 4) _mm256_storeu_pd(out + i, Cos(_mm256_loadu_pd(x + i), table));
    for (int i = vectorCount; i < count; ++i) out[i] = std::cos(x[i]);
}
#pragma GCC pop_options
