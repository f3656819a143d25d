// Lane butterflies in SSE2, present on every 64-bit x86 processor: two lanes per register.
#include "transform/fft_lane_kernel.h"

void LaneButterfliesSse2(int n, double* re, double* im, const double* cosine, const double* sine) {
    LaneKernel<2>::Run(n, re, im, cosine, sine);
}
