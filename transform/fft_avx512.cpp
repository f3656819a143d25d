// Lane passes in AVX-512: all eight lanes in one register. Called only where the processor has it.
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
#pragma GCC target("avx512f")
#include "transform/fft_lane_kernel.h"
#include "transform/fft_pass_kernel.h"

const PassSet avx512Passes = MakePassSet<fftLanes, LaneKernel<8>, fftLanes, LaneKernel<8>>();
#pragma GCC pop_options
