#pragma once
// Tables of the running transform, one set per calling thread, so pictures transform side by
// side: built for one N at the start of each 2-D transform and released at its end. The
// passes hand their pointers to the pool's threads.
#include <vector>

struct FftTables {
    std::vector<double> cosine;      // cos((-2pi / n) * i)
    std::vector<double> sine;        // sin((-2pi / n) * i)
    std::vector<double> negatedSine; // -sine[i], the inverse direction's twiddles
    std::vector<int> reversed;       // reversed[i]: the element the bit reversal brings to i
    // The same twiddles in the order the lane kernels' stages read them (fft_lane_kernel.h),
    // per direction: strided reads of the tables above missed the cache on every stage.
    std::vector<double> forwardStages;
    std::vector<double> inverseStages;
};

extern thread_local FftTables fftTables;
