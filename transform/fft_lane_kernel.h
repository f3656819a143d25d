#pragma once
// The lane butterflies, written once for a vector of W doubles. Each instruction-set source
// includes this after its target pragma, so everything here is compiled for that set and
// kept internal to it.
//
// Stages are taken two at a time (spans a and a/2 on four elements held in registers) and
// depth first, so that small blocks stay in the first-level cache. Butterflies of one stage
// are independent of each other, so this order changes no result.
#include <cstddef>

#include "transform/fft_lanes.h"
#include "transform/fft_passes.h"

namespace {

// GCC takes a vector size only from a constant outside a template.
template <int W> struct VectorOf;
template <> struct VectorOf<2> { typedef double Type __attribute__((vector_size(16))); };
template <> struct VectorOf<4> { typedef double Type __attribute__((vector_size(32))); };
template <> struct VectorOf<8> { typedef double Type __attribute__((vector_size(64))); };

template <int W, int L = fftLanes> struct LaneKernel {
    using Vec = typename VectorOf<W>::Type;
    static constexpr int chunks = L / W;

    static Vec Load(const double* from) {
        Vec v;
        __builtin_memcpy(&v, from, sizeof v);
        return v;
    }
    static void Store(double* to, Vec v) { __builtin_memcpy(to, &v, sizeof v); }
    // A shuffle copies x into every lane; arithmetic would turn -0 into +0.
    static Vec Broadcast(double x) {
        using Lanes = decltype(Vec{} < Vec{});
        return __builtin_shuffle(Vec{x}, Lanes{});
    }

    static void Butterfly(Vec& rj, Vec& ij, Vec& rk, Vec& ik, Vec wc, Vec ws) {
        const Vec dr = rj - rk;
        const Vec di = ij - ik;
        rj = rk + rj;
        ij = ik + ij;
        rk = dr * wc - di * ws;
        ik = di * wc + dr * ws;
    }

    // The single butterfly of a span-2 block (twiddle index 0): w holds its cos and sin.
    static void Span2(double* re, double* im, size_t j0, const double* w) {
        const Vec wc = Broadcast(w[0]);
        const Vec ws = Broadcast(w[1]);
        for (int c = 0; c < chunks; ++c) {
            const size_t j = j0 * L + size_t(c) * W;
            const size_t k = j + L;
            Vec rj = Load(re + j), ij = Load(im + j), rk = Load(re + k), ik = Load(im + k);
            Butterfly(rj, ij, rk, ik, wc, ws);
            Store(re + j, rj), Store(im + j, ij), Store(re + k, rk), Store(im + k, ik);
        }
    }

    // Stages of span a (twiddle stride b = n/a) and a/2 (stride 2b) on the block [j0, j0 + a);
    // w holds the twiddles at i b, (i + a/4) b and 2 i b, six per i (FftPlan).
    static void Span4(double* re, double* im, size_t j0, int a, const double* w) {
        const int quarter = a / 4;
        const size_t step = size_t(quarter) * L;
        for (int i = 0; i < quarter; ++i, w += 6) {
            const Vec c02 = Broadcast(w[0]), s02 = Broadcast(w[1]);
            const Vec c13 = Broadcast(w[2]), s13 = Broadcast(w[3]);
            const Vec cHalf = Broadcast(w[4]), sHalf = Broadcast(w[5]);
            for (int c = 0; c < chunks; ++c) {
                const size_t x0 = (j0 + size_t(i)) * L + size_t(c) * W;
                const size_t x1 = x0 + step, x2 = x1 + step, x3 = x2 + step;
                Vec r0 = Load(re + x0), r1 = Load(re + x1), r2 = Load(re + x2), r3 = Load(re + x3);
                Vec m0 = Load(im + x0), m1 = Load(im + x1), m2 = Load(im + x2), m3 = Load(im + x3);
                Butterfly(r0, m0, r2, m2, c02, s02);
                Butterfly(r1, m1, r3, m3, c13, s13);
                Butterfly(r0, m0, r1, m1, cHalf, sHalf);
                Butterfly(r2, m2, r3, m3, cHalf, sHalf);
                Store(re + x0, r0), Store(re + x1, r1), Store(re + x2, r2), Store(re + x3, r3);
                Store(im + x0, m0), Store(im + x1, m1), Store(im + x2, m2), Store(im + x3, m3);
            }
        }
    }

    // Every stage from span a down to 2 on the block [j0, j0 + a); the twiddles of the smaller
    // spans follow those of a.
    static void Stages(double* re, double* im, size_t j0, int a, const double* w) {
        if (a == 2) {
            Span2(re, im, j0, w);
            return;
        }
        Span4(re, im, j0, a, w);
        if (a == 4) return;
        const int quarter = a / 4;
        for (int m = 0; m < 4; ++m) Stages(re, im, j0 + size_t(m) * quarter, quarter, w + 6 * size_t(quarter));
    }

    static void Run(const PassContext& c, double* re, double* im) {
        if (c.n >= 2) Stages(re, im, 0, c.n, c.stages);
    }
};

} // namespace
