// The coloured bytes of a span whose level table keeps them, eight pixels at a time in AVX2:
// the products, clamps and truncations of ChannelByte on four doubles at once.
#include <cstdint>

#include "image/computed_span.h"

#pragma GCC push_options
#pragma GCC target("avx2")
#include <immintrin.h>

namespace {

// ChannelByte of w * v for four values: MAXPD and MINPD are exactly its two comparisons
// (NaN goes to 0), and the values are exact integers or truncated as one.
__m128i ChannelBytesOfFour(double w, __m256d v) {
    const __m256d low = _mm256_max_pd(_mm256_mul_pd(_mm256_set1_pd(w), v), _mm256_setzero_pd());
    return _mm256_cvttpd_epi32(_mm256_min_pd(low, _mm256_set1_pd(255.0)));
}

// One channel of eight pixels as 16-bit integers.
__m128i ChannelOfEight(double w, __m256d low, __m256d high) {
    return _mm_packs_epi32(ChannelBytesOfFour(w, low), ChannelBytesOfFour(w, high));
}

} // namespace

int32_t ComputedSpanAvx2(uint8_t* out, const float* planeRow, int32_t begin, int32_t end, int32_t offset,
                         double gain, const ChannelWeights& w) {
    const __m256d g = _mm256_set1_pd(gain);
    // Bytes b0..b7 g0..g7 and r0..r7 r0..r7 woven into b0 g0 r0 b1 ... r7: the first 16 bytes,
    // then the last 8.
    const __m128i firstBlueGreen = _mm_setr_epi8(0, 8, -1, 1, 9, -1, 2, 10, -1, 3, 11, -1, 4, 12, -1, 5);
    const __m128i firstRed = _mm_setr_epi8(-1, -1, 0, -1, -1, 1, -1, -1, 2, -1, -1, 3, -1, -1, 4, -1);
    const __m128i lastBlueGreen = _mm_setr_epi8(13, -1, 6, 14, -1, 7, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i lastRed = _mm_setr_epi8(-1, 5, -1, -1, 6, -1, -1, 7, -1, -1, -1, -1, -1, -1, -1, -1);
    int32_t x = begin;
    for (; x + 8 <= end; x += 8) {
        const __m256 plane = _mm256_loadu_ps(planeRow + x + offset);
        const __m256d low = _mm256_mul_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(plane)), g);
        const __m256d high = _mm256_mul_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(plane, 1)), g);
        const __m128i blueGreen = _mm_packus_epi16(ChannelOfEight(w.blue, low, high), ChannelOfEight(w.green, low, high));
        const __m128i red16 = ChannelOfEight(w.red, low, high);
        const __m128i red = _mm_packus_epi16(red16, red16);
        uint8_t* o = out + 3 * x;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_or_si128(_mm_shuffle_epi8(blueGreen, firstBlueGreen),
                                                                      _mm_shuffle_epi8(red, firstRed)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o + 16),
                         _mm_or_si128(_mm_shuffle_epi8(blueGreen, lastBlueGreen), _mm_shuffle_epi8(red, lastRed)));
    }
    return x;
}
#pragma GCC pop_options
