#pragma once
// The effect operation: forward FFT, kernel, inverse FFT on workPlane.

// 1 when applied, 0 (nothing touched) without a target.
int ApplyEffect();
// Multiplies every element of the packed spectrum once, in the fixed visiting order.
void ApplyEffectKernel(float* plane, int n);
// The kernel, or its reciprocal (1e21 for zero or NaN) in the inverse direction.
double DirectedKernel(int32_t a, int32_t b, double theta, double s);
