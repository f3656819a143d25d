#pragma once
// Pieces of the AVX2 and FMA paths that evaluate a library function beyond double precision
// and round the result themselves (compass_cos_avx2.cpp, glow_exp_avx2.cpp). Each includes
// this after its target pragma and <immintrin.h>, so it is compiled for that set.
#include <cstddef>
#include <utility>

namespace {

// Steps of a reduction: the argument less a multiple of a constant given in three parts, of
// which the first two have at most 33 significant bits.
struct ReductionSteps {
    double step1, step2, step3;
};

// Rounds to an integer by adding: a double below 2^51 is left in the low bits of the sum.
constexpr double roundingMagic = 0x1.8p52;

// The rounding of x / constant (computed as x * perStep) as magicSum, the integer m itself
// as a double, and x - m * constant as d + dLow. x - m step1 is exact (the two are within
// a factor of two, or m is 0); then the rest comes off as an exact sum s + e and the last,
// tiny part. m must stay below 2^20.
struct Reduced {
    __m256d magicSum, m, d, dLow;
};
inline __attribute__((always_inline)) Reduced Reduce(__m256d x, double perStep, const ReductionSteps& steps) {
    const __m256d magicSum = _mm256_fmadd_pd(x, _mm256_set1_pd(perStep), _mm256_set1_pd(roundingMagic));
    const __m256d m = _mm256_sub_pd(magicSum, _mm256_set1_pd(roundingMagic));
    const __m256d y = _mm256_fnmadd_pd(m, _mm256_set1_pd(steps.step1), x);
    const __m256d q2 = _mm256_mul_pd(m, _mm256_set1_pd(steps.step2));
    const __m256d s = _mm256_sub_pd(y, q2);
    const __m256d back = _mm256_sub_pd(s, y);
    const __m256d e = _mm256_sub_pd(_mm256_sub_pd(y, _mm256_sub_pd(s, back)), _mm256_add_pd(q2, back));
    const __m256d low = _mm256_fnmadd_pd(m, _mm256_set1_pd(steps.step3), e);
    const __m256d d = _mm256_add_pd(s, low);
    return {magicSum, m, d, _mm256_sub_pd(low, _mm256_sub_pd(d, s))};
}

// The hi and lo members of the four table entries at index, a lane each.
struct HiLoLanes {
    __m256d hi, lo;
};
template <class Entry>
inline __attribute__((always_inline)) HiLoLanes EntriesAt(const Entry* table, __m256i index) {
    alignas(32) int64_t at[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), index);
    const __m128d e0 = _mm_load_pd(&table[at[0]].hi), e1 = _mm_load_pd(&table[at[1]].hi);
    const __m128d e2 = _mm_load_pd(&table[at[2]].hi), e3 = _mm_load_pd(&table[at[3]].hi);
    const __m256d t02 = _mm256_set_m128d(e2, e0), t13 = _mm256_set_m128d(e3, e1);
    return {_mm256_unpacklo_pd(t02, t13), _mm256_unpackhi_pd(t02, t13)};
}

// A lane is kept when its rounding error is below this many ulps; within 1/64 of an ulp of a
// halfway point the library is asked. The sums are good to about 1/4096 ulp, well inside the
// band. Outside it, the GNU C library's exp and cos round as the exact value does on every
// argument the kinds pass (the exhaustive tests show it); a band of 1/128 is too narrow for
// its cos, whose spot check then fails.
constexpr double keptError = 31.0 / 64.0;

// The lanes of f, the rounded sum of a value and its roundingError, that are sure to be the
// library's bits: the error below kept ulps of f, and f not a power of two (whose ulp below
// is half the one above).
inline __attribute__((always_inline)) __m256d SureLanes(__m256d f, __m256d roundingError,
                                                        double kept = keptError) {
    const __m256i bits = _mm256_castpd_si256(f);
    const __m256i exponent = _mm256_and_si256(bits, _mm256_set1_epi64x(0x7FF0000000000000));
    const __m256d ulp = _mm256_castsi256_pd(_mm256_sub_epi64(exponent, _mm256_set1_epi64x(int64_t(52) << 52)));
    const __m256d powerOfTwo = _mm256_castsi256_pd(_mm256_cmpeq_epi64(
        _mm256_and_si256(bits, _mm256_set1_epi64x(0x000FFFFFFFFFFFFF)), _mm256_setzero_si256()));
    const __m256d sure = _mm256_cmp_pd(_mm256_andnot_pd(_mm256_set1_pd(-0.0), roundingError),
                                       _mm256_mul_pd(ulp, _mm256_set1_pd(kept)), _CMP_LT_OQ);
    return _mm256_andnot_pd(powerOfTwo, sure);
}

template <class Library, size_t... index>
double LibraryOnLane(Library library, const double (*arguments)[4], int lane, std::index_sequence<index...>) {
    return library(arguments[index][lane]...);
}

// f with library(x...) in the lanes whose bit in kept is clear, x the arguments of each lane.
template <class Library, class... Vectors>
__m256d WithLibraryWhereUnsure(__m256d f, int kept, Library library, Vectors... x) {
    if (kept == 0xF) return f;
    alignas(32) double lanes[4], arguments[sizeof...(Vectors)][4];
    _mm256_store_pd(lanes, f);
    int i = 0;
    (_mm256_store_pd(arguments[i++], x), ...);
    for (int l = 0; l < 4; ++l)
        if (!(kept >> l & 1)) lanes[l] = LibraryOnLane(library, arguments, l, std::index_sequence_for<Vectors...>());
    return _mm256_load_pd(lanes);
}

// fast(x, &kept), with library in the lanes it is not sure of.
template <class Fast, class Library> __m256d Checked(__m256d x, Fast fast, Library library) {
    int kept;
    const __m256d f = fast(x, &kept);
    return WithLibraryWhereUnsure(f, kept, library, x);
}

// out[i] = f(x[i]): four at a time with fast (an __m256d of four arguments to one of four
// values), the last ones with library.
template <class Fast, class Library> void OnArrays(const double* x, double* out, int count, Fast fast, Library library) {
    const int vectorCount = count - count % 4;
    for (int i = 0; i < vectorCount; i += 4) _mm256_storeu_pd(out + i, fast(_mm256_loadu_pd(x + i)));
    for (int i = vectorCount; i < count; ++i) out[i] = library(x[i]);
}

} // namespace
