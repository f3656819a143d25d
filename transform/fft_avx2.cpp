// Lane passes in AVX2: four lanes per register. Called only where the processor has it.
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

#pragma GCC push_options
#pragma GCC target("avx2")
#include "transform/fft_lane_kernel.h"
#include "transform/fft_pass_kernel.h"

// A lone worker takes sixteen columns: each row it reads and writes is then a whole cache line,
// and the transform pair on one thread took 0.565 s against 0.66 s at N = 8192.
const PassSet avx2Passes =
    MakePassSet<rowLanes, LaneKernel<4, rowLanes>, fftLanes, LaneKernel<4>, loneColumnLanes, LaneKernel<4, loneColumnLanes>>();
#pragma GCC pop_options
