// Lane passes in SSE2, present on every 64-bit x86 processor: two lanes per register.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "transform/aligned_doubles.h"
#include "transform/fft_lanes.h"
#include "transform/fft_passes.h"
#include "core/parallel.h"

#include "transform/fft_lane_kernel.h"
#include "transform/fft_pass_kernel.h"

// Sixteen columns on a lone worker, as in AVX2: the pair on one thread took 0.99 and 1.23 s
// against 1.16 and 1.33 s at N = 8192.
const PassSet sse2Passes =
    MakePassSet<rowLanes, LaneKernel<2, rowLanes>, fftLanes, LaneKernel<2>, loneColumnLanes, LaneKernel<2, loneColumnLanes>>();
