#pragma once
// Four doubles with the arithmetic of one: each operator is the one IEEE operation on every
// lane, so an expression written for double (kernel_terms.h) gives each lane the bits of the
// scalar value. Included after the target options and <immintrin.h>.

namespace {

struct Lanes {
    __m256d v;
};

// All ones in the lanes where a comparison holds.
struct LaneMask {
    __m256d v;
};

#define LUMIVERT_LANE_OPERATOR(op, intrinsic)                                                              \
    inline __attribute__((always_inline)) Lanes operator op(Lanes a, Lanes b) { return {intrinsic(a.v, b.v)}; } \
    inline __attribute__((always_inline)) Lanes operator op(Lanes a, double b) {                          \
        return {intrinsic(a.v, _mm256_set1_pd(b))};                                                        \
    }                                                                                                      \
    inline __attribute__((always_inline)) Lanes operator op(double a, Lanes b) {                          \
        return {intrinsic(_mm256_set1_pd(a), b.v)};                                                        \
    }
LUMIVERT_LANE_OPERATOR(+, _mm256_add_pd)
LUMIVERT_LANE_OPERATOR(-, _mm256_sub_pd)
LUMIVERT_LANE_OPERATOR(*, _mm256_mul_pd)
#undef LUMIVERT_LANE_OPERATOR

inline __attribute__((always_inline)) Lanes operator-(Lanes a) { return {_mm256_xor_pd(a.v, _mm256_set1_pd(-0.0))}; }

inline __attribute__((always_inline)) LaneMask operator>(Lanes a, double b) {
    return {_mm256_cmp_pd(a.v, _mm256_set1_pd(b), _CMP_GT_OQ)};
}
inline __attribute__((always_inline)) LaneMask operator<(Lanes a, double b) {
    return {_mm256_cmp_pd(a.v, _mm256_set1_pd(b), _CMP_LT_OQ)};
}

inline __attribute__((always_inline)) Lanes Select(LaneMask condition, Lanes ifTrue, Lanes ifFalse) {
    return {_mm256_blendv_pd(ifFalse.v, ifTrue.v, condition.v)};
}

} // namespace
