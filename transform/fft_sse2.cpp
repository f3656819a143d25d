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
#include "transform/parallel.h"

#include "transform/fft_lane_kernel.h"
#include "transform/fft_pass_kernel.h"

const PassSet sse2Passes = MakePassSet<rowLanes, LaneKernel<2, rowLanes>, fftLanes, LaneKernel<2>>();
