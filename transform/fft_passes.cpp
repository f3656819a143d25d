// The plain path's passes, one row pair or column at a time, and the choice of path.
#include "transform/fft_passes.h"

#include "transform/fft_lanes.h"
#include "transform/fft_pass_kernel.h"
#include "transform/fft_paths.h"
#include "transform/fft_tables.h"

namespace {

struct PlainKernel {
    static void Run(int n, double* re, double* im, const double* cosine, const double* sine) {
        PlainButterflies(n, re, im, cosine, sine);
    }
};

PassContext MakeContext(float* plane, int n, const double* sine) {
    return PassContext{plane, n, n / 2, 1.0 / n, fftTables.reversed.data(), fftTables.cosine.data(), sine};
}

} // namespace

void ForwardPasses(float* plane, int n) {
    const PassContext c = MakeContext(plane, n, fftTables.sine.data());
    switch (SelectedFftPath()) {
    case FftPath::plain: return Forward<1, PlainKernel>(c);
    case FftPath::sse2: return ForwardLanePassesSse2(c);
    case FftPath::avx2: return ForwardLanePassesAvx2(c);
    case FftPath::avx512: return ForwardLanePassesAvx512(c);
    }
}

void InversePasses(float* plane, int n) {
    const PassContext c = MakeContext(plane, n, fftTables.negatedSine.data());
    switch (SelectedFftPath()) {
    case FftPath::plain: return Inverse<1, PlainKernel>(c);
    case FftPath::sse2: return InverseLanePassesSse2(c);
    case FftPath::avx2: return InverseLanePassesAvx2(c);
    case FftPath::avx512: return InverseLanePassesAvx512(c);
    }
}
