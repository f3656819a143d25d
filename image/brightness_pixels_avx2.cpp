// Brightness eight pixels at a time in AVX2: the formula's products, sums and division on
// four doubles at once, in the same order.
#include <cstddef>
#include <cstdint>

#include "image/brightness_pixels.h"

#pragma GCC push_options
#pragma GCC target("avx2")
#include <immintrin.h>

namespace {

// Channel c (0 blue, 1 green, 2 red) of four pixels in 12 bytes, as 32-bit integers.
__m128i ChannelOfFour(__m128i bytes, int c) {
    const auto lane = [c](int pixel) { return char(3 * pixel + c); };
    const __m128i pick = _mm_setr_epi8(lane(0), -1, -1, -1, lane(1), -1, -1, -1, lane(2), -1, -1, -1, lane(3), -1, -1, -1);
    return _mm_shuffle_epi8(bytes, pick);
}

// Four pixels from 16 readable bytes, of which the first 12 are theirs.
__m128 BrightnessOfFour(const uint8_t* pixels) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    const __m256d blue = _mm256_cvtepi32_pd(ChannelOfFour(bytes, 0));
    const __m256d green = _mm256_cvtepi32_pd(ChannelOfFour(bytes, 1));
    const __m256d red = _mm256_cvtepi32_pd(ChannelOfFour(bytes, 2));
    const __m256d sum = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(0.299), red),
                                                    _mm256_mul_pd(_mm256_set1_pd(0.587), green)),
                                      _mm256_mul_pd(_mm256_set1_pd(0.114), blue));
    return _mm256_cvtpd_ps(_mm256_div_pd(sum, _mm256_set1_pd(255.0)));
}

} // namespace

void BrightnessOfPixelsAvx2(const uint8_t* pixels, float* plane, size_t count) {
    size_t i = 0;
    // Each load reads four bytes past its pixels, so the last pixels take the plain loop.
    for (; i + 6 <= count; i += 4) _mm_storeu_ps(plane + i, BrightnessOfFour(pixels + 3 * i));
    for (; i < count; ++i) plane[i] = BrightnessOf(pixels + 3 * i);
}
#pragma GCC pop_options
