// Lane passes in SSE2, present on every 64-bit x86 processor: two lanes per register.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "transform/fft_lanes.h"
#include "transform/fft_passes.h"
#include "transform/parallel.h"

// The passes' vectors of four doubles (fft_row_quads.h) take two registers here; they stay
// inside this source, so how they cross a call never meets other code.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "transform/fft_lane_kernel.h"
#include "transform/fft_pass_kernel.h"

const PassSet sse2Passes = MakePassSet<rowLanes, LaneKernel<2, rowLanes>, fftLanes, LaneKernel<2>>();
