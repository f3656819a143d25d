// The plain path's passes, one row pair or column at a time, and the choice of path.
#include "transform/fft_passes.h"

#include "transform/fft_lanes.h"
#include "transform/fft_pass_kernel.h"
#include "transform/fft_paths.h"
#include "transform/fft_tables.h"
#include "core/parallel.h"

namespace {

struct PlainKernel {
    static void Run(const PassContext& c, double* re, double* im) { PlainButterflies(c.n, re, im, c.cosine, c.sine); }
};

constexpr PassSet plainPasses = MakePassSet<1, PlainKernel, 1, PlainKernel>();

const PassSet& SelectedPasses() {
    switch (SelectedFftPath()) {
    case FftPath::plain: return plainPasses;
    case FftPath::sse2: return sse2Passes;
    case FftPath::avx2: return avx2Passes;
    case FftPath::avx512: return avx512Passes;
    }
    return sse2Passes;
}

// A lone worker's columns, where its path has them wider: a pass on one worker holds one pair of
// work vectors, where several would each hold twice theirs for nothing.
const ColumnPassSet& SelectedColumns() {
    const PassSet& passes = SelectedPasses();
    return WorkersOfACallNow() == 1 ? passes.loneColumns : passes.columns;
}

PassContext MakeContext(float* plane, int n, const FftTables& tables, const double* sine, const double* stages) {
    return PassContext{plane, n, n / 2, 1.0 / n, tables.reversed.data(), tables.cosine.data(), sine, stages};
}

PassContext ForwardContext(float* plane, int n, const RowMaker* rows = nullptr) {
    PassContext c = MakeContext(plane, n, fftTables, fftTables.sine.data(), fftTables.forwardStages.data());
    c.rowMaker = rows;
    return c;
}
PassContext InverseContext(float* plane, int n) { return ::InverseContext(plane, n, fftTables); }

} // namespace

PassContext InverseContext(float* plane, int n, const FftTables& tables) {
    return MakeContext(plane, n, tables, tables.negatedSine.data(), tables.inverseStages.data());
}

void ForwardPasses(float* plane, int n, const RowMaker* rows) {
    const PassContext c = ForwardContext(plane, n, rows);
    SelectedPasses().forwardRows(c);
    SelectedColumns().forward(c);
}

void InversePasses(float* plane, int n) {
    const PassContext c = InverseContext(plane, n);
    SelectedColumns().inverse(c);
    SelectedPasses().inverseRows(c);
}

void ForwardRowPasses(float* plane, int n, const RowMaker* rows) {
    SelectedPasses().forwardRows(ForwardContext(plane, n, rows));
}
void InverseColumnPasses(float* plane, int n) { SelectedColumns().inverse(InverseContext(plane, n)); }
void InverseRowPasses(float* plane, int n) { SelectedPasses().inverseRows(InverseContext(plane, n)); }

void FilteredColumnPasses(float* plane, int n, const SpectrumFactors& factors) {
    SelectedColumns().filtered(ForwardContext(plane, n), InverseContext(plane, n), factors);
}

InverseRowBlocks SelectedInverseRowBlocks() { return SelectedPasses().inverseRowBlocks; }
