#pragma once
// The kernel stage written plainly: the eight visiting stages in order, one DirectedKernel
// call per stored frequency. The fast stage must match it bit for bit.
#include "transform/effect_kernels.h"

void ReferenceApplyEffectKernel(float* plane, int n, const KernelChoice& choice);
