#pragma once
// Eight doubles in two vectors with the arithmetic of one: each operator is the one IEEE
// operation on every lane, so an expression written for double (kernel_terms.h) gives each
// lane the bits of the scalar value. Two vectors rather than one, so that each step of an
// expression has two independent chains of work for the processor to overlap. Included
// after the target options and <immintrin.h>.

namespace {

struct Lanes {
    __m256d lo, hi;
};

// All ones in the lanes where a comparison holds.
struct LaneMask {
    __m256d lo, hi;
};

#define LUMIVERT_LANE_OPERATOR(op, intrinsic)                                                              \
    inline __attribute__((always_inline)) Lanes operator op(Lanes a, Lanes b) {                           \
        return {intrinsic(a.lo, b.lo), intrinsic(a.hi, b.hi)};                                             \
    }                                                                                                      \
    inline __attribute__((always_inline)) Lanes operator op(Lanes a, double b) {                          \
        return a op Lanes{_mm256_set1_pd(b), _mm256_set1_pd(b)};                                           \
    }                                                                                                      \
    inline __attribute__((always_inline)) Lanes operator op(double a, Lanes b) {                          \
        return Lanes{_mm256_set1_pd(a), _mm256_set1_pd(a)} op b;                                           \
    }
LUMIVERT_LANE_OPERATOR(+, _mm256_add_pd)
LUMIVERT_LANE_OPERATOR(-, _mm256_sub_pd)
LUMIVERT_LANE_OPERATOR(*, _mm256_mul_pd)
#undef LUMIVERT_LANE_OPERATOR

inline __attribute__((always_inline)) Lanes operator-(Lanes a) {
    const __m256d sign = _mm256_set1_pd(-0.0);
    return {_mm256_xor_pd(a.lo, sign), _mm256_xor_pd(a.hi, sign)};
}

inline __attribute__((always_inline)) LaneMask operator>(Lanes a, double b) {
    return {_mm256_cmp_pd(a.lo, _mm256_set1_pd(b), _CMP_GT_OQ), _mm256_cmp_pd(a.hi, _mm256_set1_pd(b), _CMP_GT_OQ)};
}
inline __attribute__((always_inline)) LaneMask operator<(Lanes a, double b) {
    return {_mm256_cmp_pd(a.lo, _mm256_set1_pd(b), _CMP_LT_OQ), _mm256_cmp_pd(a.hi, _mm256_set1_pd(b), _CMP_LT_OQ)};
}

inline __attribute__((always_inline)) Lanes Select(LaneMask condition, Lanes ifTrue, Lanes ifFalse) {
    return {_mm256_blendv_pd(ifFalse.lo, ifTrue.lo, condition.lo), _mm256_blendv_pd(ifFalse.hi, ifTrue.hi, condition.hi)};
}

} // namespace
