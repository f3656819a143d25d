#pragma once
// The spectrum stage of the effect: every element of a packed spectrum multiplied by the
// kernel of one kind (forward) or by its reciprocal (inverse), with the values of
// EffectKernel and DirectedKernel bit for bit.
#include <cstdint>
#include <optional>

#include "transform/effect_kernels.h"
#include "transform/column_pass_factors.h"

// The factor of the inverse direction: 1e21 where the kernel is zero or not a number.
inline double InverseFactor(double v) { return v == 0.0 || v != v ? 1e21 : 1.0 / v; }

// Kinds that draw run on this thread in the visiting order, from choice.random (which they
// need); the others over all workers. n is the plane's size; choice.workSize feeds the kinds
// that read N.
void MultiplySpectrumByKernel(float* plane, int n, const KernelChoice& choice);

// The same multiplication as factors the column passes apply themselves, for the kinds
// MultiplySpectrumByKernel spreads over workers element by element; none for the kinds that
// draw and the compass kinds, which keep a stage of their own.
std::optional<SpectrumFactors> ColumnPassFactors(const KernelChoice& choice, int n);
