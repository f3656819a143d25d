#pragma once
// The effect operation: forward FFT, kernel, inverse FFT on workPlane.
#include <cstdint>

// 1 when applied, 0 (nothing touched) without a target.
int ApplyEffect();
// Multiplies every element of the packed spectrum once by DirectedKernel of
// settings.selectedEffect, under a progress text naming the effect.
void ApplyEffectKernel(float* plane, int n);
// The kernel, or its reciprocal (1e21 for zero or NaN) in the inverse direction.
double DirectedKernel(int32_t a, int32_t b, double theta, double s);
