// The plain path's passes, one row pair or column at a time, and the passes of a plan's path.
#include "transform/fft_passes.h"

#include "transform/fft_lanes.h"
#include "transform/fft_pass_kernel.h"

namespace {

struct PlainKernel {
    static void Run(const PassContext& c, double* re, double* im) { PlainButterflies(c.n, re, im, c.cosine, c.sine); }
};

constexpr PassSet plainPasses = MakePassSet<1, PlainKernel, 1, PlainKernel>();

const PassSet& PassesOf(const FftPlan& plan) {
    switch (plan.path) {
    case FftPath::plain: return plainPasses;
    case FftPath::sse2: return sse2Passes;
    case FftPath::avx2: return avx2Passes;
    case FftPath::avx512: return avx512Passes;
    }
    return sse2Passes;
}

// A lone worker's columns, where its path has them wider: a pass on one worker holds one pair of
// work vectors, where several would each hold twice theirs for nothing.
const ColumnPassSet& ColumnsOf(const FftPlan& plan) {
    const PassSet& passes = PassesOf(plan);
    return plan.workers == 1 ? passes.loneColumns : passes.columns;
}

PassContext MakeContext(const FftPlan& plan, float* plane, const double* sine, const double* stages) {
    const int n = plan.n;
    return PassContext{plane, n, n / 2, 1.0 / n, plan.reversed.data(), plan.cosine.data(), sine, stages};
}

PassContext ForwardContext(const FftPlan& plan, float* plane, const RowMaker* rows = nullptr) {
    PassContext c = MakeContext(plan, plane, plan.sine.data(), plan.forwardStages.data());
    c.rowMaker = rows;
    return c;
}

} // namespace

PassContext InverseContext(const FftPlan& plan, float* plane) {
    return MakeContext(plan, plane, plan.negatedSine.data(), plan.inverseStages.data());
}

void ForwardPasses(const FftPlan& plan, float* plane, const RowMaker* rows) {
    const PassContext c = ForwardContext(plan, plane, rows);
    PassesOf(plan).forwardRows(c);
    ColumnsOf(plan).forward(c);
}

void InversePasses(const FftPlan& plan, float* plane) {
    const PassContext c = InverseContext(plan, plane);
    ColumnsOf(plan).inverse(c);
    PassesOf(plan).inverseRows(c);
}

void ForwardRowPasses(const FftPlan& plan, float* plane, const RowMaker* rows) {
    PassesOf(plan).forwardRows(ForwardContext(plan, plane, rows));
}
void InverseColumnPasses(const FftPlan& plan, float* plane) { ColumnsOf(plan).inverse(InverseContext(plan, plane)); }
void InverseRowPasses(const FftPlan& plan, float* plane) { PassesOf(plan).inverseRows(InverseContext(plan, plane)); }

void FilteredColumnPasses(const FftPlan& plan, float* plane, const SpectrumFactors& factors) {
    ColumnsOf(plan).filtered(ForwardContext(plan, plane), InverseContext(plan, plane), factors);
}

InverseRowBlocks InverseRowBlocksOf(const FftPlan& plan) { return PassesOf(plan).inverseRowBlocks; }
