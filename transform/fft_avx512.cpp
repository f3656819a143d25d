// Lane butterflies in AVX-512: all eight lanes in one register. Called only where the
// processor has it.
#include <cstddef>

#include "transform/fft_lanes.h"

#pragma GCC push_options
#pragma GCC target("avx512f")
#include "transform/fft_lane_kernel.h"

void LaneButterfliesAvx512(int n, double* re, double* im, const double* cosine,
                           const double* sine) {
    LaneKernel<8>::Run(n, re, im, cosine, sine);
}
#pragma GCC pop_options
