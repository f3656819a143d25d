// Compass cosines four at a time in AVX2 and FMA (fast_trig_avx2.h). Called only where the
// processor has both.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "transform/compass_cos_table.h"

#pragma GCC push_options
#pragma GCC target("avx2,fma")
#include <immintrin.h>

#include "transform/fast_trig_avx2.h"

void AddCompassDirectionsAvx2(const kernel_terms::CompassTerm& term, int32_t row, int count,
                              double* sums) {
    const CosTableEntry* table = CosSinTable();
    const double b = term.bFactor * row;
    const __m256d scale = _mm256_set1_pd(term.scale);
    const int vectorCount = count - count % 4;
    // Blocks of the row small enough to stay in the first-level cache through every
    // direction. Which lanes FastCos is not sure of is noted per vector without a branch, and
    // those lanes are redone after each direction's pass, before its terms are added.
    constexpr int block = 512;
    alignas(32) double terms[block];
    uint8_t kept[block / 4];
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
            for (int i = 0; i < length; i += 4) {
                const __m256d x = _mm256_mul_pd(scale, _mm256_add_pd(_mm256_mul_pd(a, cosine), bSine));
                int lanes;
                _mm256_store_pd(terms + i, FastCos(x, table, &lanes));
                kept[i / 4] = uint8_t(lanes);
                a = _mm256_add_pd(a, aStep);
            }
            for (int v = 0; v < length / 4; ++v) {
                if (kept[v] == 0xF) continue;
                for (int l = 0; l < 4; ++l) {
                    if (kept[v] >> l & 1) continue;
                    const int i = 4 * v + l;
                    terms[i] = std::cos(term.scale * (term.aFactor * (first + i + 1) * direction.cosine +
                                                      term.bFactor * row * direction.sine));
                }
            }
            for (int i = 0; i < length; i += 4)
                _mm256_storeu_pd(sums + first + i,
                                 _mm256_add_pd(_mm256_loadu_pd(sums + first + i), _mm256_load_pd(terms + i)));
        }
    }
    AddCompassDirectionsLibrary(term, row, vectorCount, count, sums);
}

void CompassCosinesAvx2(const double* x, double* out, int count) {
    const CosTableEntry* table = CosSinTable();
    OnArrays(x, out, count, [table](__m256d lanes) { return Cos(lanes, table); }, libraryCos);
}
#pragma GCC pop_options
