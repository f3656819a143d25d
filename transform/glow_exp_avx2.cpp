// Kind 0's exps four at a time in AVX2 and FMA (fast_exp_avx2.h). Called only where the
// processor has both.
#include <cmath>
#include <cstdint>

#include "transform/glow_exp.h"
#include "transform/kernel_formulas.h"

#pragma GCC push_options
#pragma GCC target("avx2,fma")
#include <immintrin.h>

#include "transform/fast_exp_avx2.h"

void ExpOfNonPositiveAvx2(const double* x, double* out, int count) {
    // Fetched once outside the loop, as each ExpTable call has to check that its static table is
    // built.
    const ExpTableEntry* table = ExpTable();
    OnArrays(x, out, count, [table](__m256d lanes) { return Exp(lanes, table); }, libraryExp);
}

// kernel_terms::Glow (GlowLanes) or GlowWithoutPass lane by lane: the same products and sums
// in the same order.
template <bool withPass> void GlowTermsOfRadiiAvx2(const double* q, int count, double* out) {
    const ExpTableEntry* table = ExpTable();
    // The largest multiple of four: a count of 10 gives 8, so two rounds of four lanes run and
    // elements 8 and 9 go to the scalar loop.
    const int vectorCount = count - count % 4;
    for (int i = 0; i < vectorCount; i += 4) {
        // Unaligned loads and stores, so neither q nor out needs 32-byte alignment.
        const __m256d x = _mm256_loadu_pd(q + i);
        if constexpr (withPass) {
            _mm256_storeu_pd(out + i, GlowLanes(x, table));
            continue;
        }
        const __m256d first = SkippingExp(_mm256_mul_pd(_mm256_set1_pd(-50.0), x), table);
        const __m256d second = SkippingExp(_mm256_mul_pd(_mm256_set1_pd(-5000.0), x), table);
        const __m256d third = SkippingExp(_mm256_mul_pd(_mm256_set1_pd(-50000.0), x), table);
        // The order of these additions matters: each sum is rounded, so another grouping could
        // change the last bit and part from the scalar formula.
        __m256d sum = _mm256_mul_pd(_mm256_set1_pd(0.03), first);
        sum = _mm256_add_pd(sum, _mm256_mul_pd(_mm256_set1_pd(0.5), second));
        sum = _mm256_add_pd(sum, _mm256_mul_pd(_mm256_set1_pd(2.0), third));
        _mm256_storeu_pd(out + i, sum);
    }
    // The last zero to three elements use the scalar formula with the same underflow cut, so a
    // value does not depend on its place in the array.
    for (int i = vectorCount; i < count; ++i)
        out[i] = withPass ? kernel_terms::Glow<UnderflowSkippingMath>(q[i])
                          : kernel_terms::GlowWithoutPass<UnderflowSkippingMath>(q[i]);
}

// The header only declares the template, so these two instantiations are what callers in other
// source files link to.
template void GlowTermsOfRadiiAvx2<true>(const double* q, int count, double* out);
template void GlowTermsOfRadiiAvx2<false>(const double* q, int count, double* out);
#pragma GCC pop_options
