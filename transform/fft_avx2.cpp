// Lane butterflies in AVX2: four lanes per register. Called only where the processor has it.
#include <cstddef>

#include "transform/fft_lanes.h"

#pragma GCC push_options
#pragma GCC target("avx2")
#include "transform/fft_lane_kernel.h"

void LaneButterfliesAvx2(int n, double* re, double* im, const double* cosine, const double* sine) {
    LaneKernel<4>::Run(n, re, im, cosine, sine);
}
#pragma GCC pop_options
