/*
 * Builds the tables one transform length needs and runs the 1D transforms on them, while the 2D
 * entry points hand the same plan to the row and column passes. A plan is made first and then only
 * read. The direction of a transform lies in the sine table alone: the sines for forward, their
 * negation for inverse. The butterflies leave their results in bit-reversed order, so a 1D
 * transform has to reorder them afterwards.
 */
#include "transform/fft.h"

#include <cmath>
#include <utility>

#include "transform/fft_lanes.h"
#include "transform/fft_passes.h"
#include "transform/fft_plan.h"
#include "core/parallel.h"

namespace {

// For each span a = n, n/4, ... down to 4, the twiddles of its two stages for i < a/4: cos and
// sin at i b, (i + a/4) b and 2 i b, with b = n/a; a last span of 2 takes those at 0.
std::vector<double> StageTwiddles(int n, const std::vector<double>& cosine, const std::vector<double>& sine) {
    std::vector<double> packed;
    int a = n;
    for (; a >= 4; a /= 4) {
        const int b = n / a, quarter = a / 4;
        for (int i = 0; i < quarter; ++i)
            for (int t : {i * b, (i + quarter) * b, 2 * i * b}) {
                // The order must match how the lane kernel reads them, six doubles per i and the
                // spans one after another. For n = 8, span 8 packs t = 0, 2, 0 and then 1, 3, 2,
                // and the closing span of 2 adds one pair: 14 doubles.
                packed.push_back(cosine[size_t(t)]);
                packed.push_back(sine[size_t(t)]);
            }
    }
    if (a == 2) packed.insert(packed.end(), {cosine[0], sine[0]});
    return packed;
}

} // namespace

FftPlan MakeFftPlan(int n) {
    FftPlan plan;
    plan.n = n;
    plan.cosine.resize(size_t(n));
    plan.sine.resize(size_t(n));
    plan.negatedSine.resize(size_t(n));
    plan.reversed.resize(size_t(n));
    const double step = -6.283185307179586 / n;
    for (int i = 0; i < n; ++i) {
        const double theta = step * i;
        plan.cosine[size_t(i)] = std::cos(theta);
        plan.sine[size_t(i)] = std::sin(theta);
        plan.negatedSine[size_t(i)] = -plan.sine[size_t(i)];
    }
    // The counter of the bit-reversal permutation; its ends stay in place.
    for (int i = 0; i < n; ++i) plan.reversed[size_t(i)] = i;
    // r counts upwards with its bits mirrored: the carry starts at the top bit and moves down
    // until a bit turns from 0 to 1. For n = 8 it gives 4, 2, 6, 1, 5, 3 for i = 1 to 6. This
    // needs n to be a power of two.
    int r = 0;
    for (int i = 1; i <= n - 2; ++i) {
        int m = n / 2;
        for (;;) {
            r ^= m;
            if (r >= m) break;
            m /= 2;
        }
        plan.reversed[size_t(i)] = r;
    }
    plan.forwardStages = StageTwiddles(n, plan.cosine, plan.sine);
    plan.inverseStages = StageTwiddles(n, plan.cosine, plan.negatedSine);
    plan.path = SelectedFftPath();
    plan.workers = WorkersOfACallNow();
    return plan;
}

void PlainButterflies(int n, double* re, double* im, const double* cosine, const double* sine) {
    int a = n;
    int b = 1;
    while (a >= 2) {
        const int half = a / 2;
        for (int i = 0; i < half; ++i) {
            const int t = i * b;
            const double wc = cosine[t];
            const double ws = sine[t];
            for (int j = i; j < n; j += a) {
                const int k = j + half;
                // Both differences are taken before element j is overwritten with the sum.
                const double dr = re[j] - re[k];
                const double di = im[j] - im[k];
                re[j] = re[k] + re[j];
                im[j] = im[k] + im[j];
                re[k] = dr * wc - di * ws;
                im[k] = di * wc + dr * ws;
            }
        }
        b = 2 * b;
        a = half;
    }
}

namespace {

void BitReverse(const FftPlan& plan, double* re, double* im) {
    for (int i = 1; i <= plan.n - 2; ++i) {
        const int r = plan.reversed[size_t(i)];
        // Each pair comes up twice, so swapping only at its smaller index keeps the second visit
        // from undoing the first.
        if (i < r) {
            std::swap(re[i], re[r]);
            std::swap(im[i], im[r]);
        }
    }
}

} // namespace

void ForwardFft1D(const FftPlan& plan, double* re, double* im) {
    const int n = plan.n;
    const double s = 1.0 / n;
    PlainButterflies(n, re, im, plan.cosine.data(), plan.sine.data());
    BitReverse(plan, re, im);
    for (int i = 0; i < n; ++i) {
        // The inverse does not scale, so forward then inverse gives back the input up to rounding.
        re[i] = re[i] * s;
        im[i] = im[i] * s;
    }
}

void InverseFft1D(const FftPlan& plan, double* re, double* im) {
    PlainButterflies(plan.n, re, im, plan.cosine.data(), plan.negatedSine.data());
    BitReverse(plan, re, im);
}

void ForwardFft2D(const FftPlan& plan, float* plane, const RowMaker* rows) { ForwardPasses(plan, plane, rows); }

void InverseFft2D(const FftPlan& plan, float* plane) { InversePasses(plan, plane); }

void ForwardRowsFft2D(const FftPlan& plan, float* plane, const RowMaker* rows) {
    ForwardRowPasses(plan, plane, rows);
}

void FilteredColumnsFft2D(const FftPlan& plan, float* plane, const SpectrumFactors& factors) {
    FilteredColumnPasses(plan, plane, factors);
}

void InverseRowsFft2D(const FftPlan& plan, float* plane) { InverseRowPasses(plan, plane); }

std::unique_ptr<InverseRowsLeft> InverseFft2DWithRowsLeft(FftPlan plan, float* plane, bool columnsDone) {
    // The columns must run before the plan is moved into the returned object.
    if (!columnsDone) InverseColumnPasses(plan, plane);
    return std::make_unique<InverseRowsLeft>(plane, std::move(plan));
}
