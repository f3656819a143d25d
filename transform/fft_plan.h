#pragma once
// What a transform of one size reads besides its plane: the tables, the instruction set its
// passes run on and the workers they count on. Made once for n and passed to every pass, so
// transforms of any sizes run side by side on any threads; the passes hand its pointers to the
// pool's threads.
#include <vector>

#include "transform/fft_paths.h"

struct FftPlan {
    int n = 0;
    std::vector<double> cosine;      // cos((-2pi / n) * i)
    std::vector<double> sine;        // sin((-2pi / n) * i)
    std::vector<double> negatedSine; // -sine[i], the inverse direction's twiddles
    std::vector<int> reversed;       // reversed[i]: the element the bit reversal brings to i
    // The same twiddles in the order the lane kernels' stages read them (fft_lane_kernel.h),
    // per direction: strided reads of the tables above missed the cache on every stage.
    std::vector<double> forwardStages;
    std::vector<double> inverseStages;
    FftPath path = FftPath::plain;
    // The workers a pass could use when the plan was made: a lone one takes wider columns.
    int workers = 1;
};

// The plan for n on the selected path (SelectFftPath) and the workers a call made now gets.
FftPlan MakeFftPlan(int n);
