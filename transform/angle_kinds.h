#pragma once
// The kinds that read the direction (KindReadsTheta), a row of values at a time. Their
// formulas are kernel_terms.h's. Where the processor has AVX2 and FMA and the library is the
// checked one, they run eight lanes at a time with the exp, sin and cos of fast_exp_avx2.h
// and fast_trig_avx2.h and the atan2 of fast_atan2_avx2.h, each lane the bits of the
// one-at-a-time value:
// tests/angle_kinds_test.cpp compares the two at every frequency of every work size.
#include <cstdint>

#include "transform/effect_kernels.h"

// True where the lane path is in use.
bool AngleKindsFast();

// out[i] = AngleKindFormula<kind, UnderflowSkippingMath>(q[i], theta[i]) for a kind that
// reads the direction.
void AngleKindValues(int32_t kind, const double* q, const double* theta, int count, double* out);

// upper[i] and lower[i] as AngleKindValues gives them at theta[i] and -theta[i], for a kind
// that KindSharesTermsAtBothSigns.
void AngleKindPairValues(int32_t kind, const double* q, const double* theta, int count, double* upper,
                         double* lower);

// theta[l] = atan2(b, columns[l]) for columns of 0 or more, in the library's bits.
void DirectionsOfRow(int32_t b, const int32_t* columns, int count, double* theta);

// The lane path, its sin and its atan2; only where the processor has AVX2 and FMA.
void AngleKindValuesAvx2(int32_t kind, const double* q, const double* theta, int count, double* out);
void AngleKindPairValuesAvx2(int32_t kind, const double* q, const double* theta, int count, double* upper,
                             double* lower);
void SinesAvx2(const double* x, double* out, int count);
void DirectionsOfRowAvx2(int32_t b, const int32_t* columns, int count, double* theta);
