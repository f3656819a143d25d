#pragma once
// The row and column passes of the 2-D transforms over the plane, on the plan's path and
// tables.
#include <cstddef>

#include "transform/column_pass_factors.h"
#include "transform/fft_plan.h"
#include "transform/row_maker.h"

// With rows, the forward row pass has them make each block of rows first.
void ForwardPasses(const FftPlan& plan, float* plane, const RowMaker* rows = nullptr);
void InversePasses(const FftPlan& plan, float* plane);

// What the passes of one transform read: the plane, its size and the tables of its direction.
struct PassContext {
    float* plane;
    int n;
    int h;
    double s; // the forward scale 1.0 / n
    const int* reversed;
    const double* cosine;
    const double* sine; // the sine table of the direction
    const double* stages; // the direction's twiddles in the lane kernels' order
    const RowMaker* rowMaker = nullptr; // where given, the forward row pass has it make each block's rows

    float* Row(int y) const { return plane + size_t(y) * size_t(n); }
};

// The inverse row pass a block of pairs at a time, for a caller that runs the blocks in its own
// order: block b holds rows 2 b lanes .. 2 (b + 1) lanes - 1 (the last block fewer), and p and
// q are its work vectors of n * lanes doubles each, 64-byte aligned.
struct InverseRowBlocks {
    int lanes;
    void (*run)(const PassContext& c, int block, double* p, double* q);
};

// The column passes of one width; filtered runs the forward column passes, the kernel stage of
// the factors and the inverse column passes block by block.
struct ColumnPassSet {
    void (*forward)(const PassContext& c);
    void (*inverse)(const PassContext& c);
    void (*filtered)(const PassContext& forward, const PassContext& inverse, const SpectrumFactors& factors);
};

// The passes of one path. A transform is its row pass and its column passes (forward) or its
// column passes and its row pass (inverse). A pass on one worker takes its columns from
// loneColumns, on several from columns: the same operations on each column either way.
struct PassSet {
    void (*forwardRows)(const PassContext& c);
    void (*inverseRows)(const PassContext& c);
    ColumnPassSet columns;
    ColumnPassSet loneColumns;
    InverseRowBlocks inverseRowBlocks;
};

// The lane paths, one per instruction set (fft_sse2.cpp and the others).
extern const PassSet sse2Passes;
extern const PassSet avx2Passes;
extern const PassSet avx512Passes;

// The passes of the plan's path and the filtered column passes over the plane.
void ForwardRowPasses(const FftPlan& plan, float* plane, const RowMaker* rows = nullptr);
void InverseColumnPasses(const FftPlan& plan, float* plane);
void InverseRowPasses(const FftPlan& plan, float* plane);
void FilteredColumnPasses(const FftPlan& plan, float* plane, const SpectrumFactors& factors);

// The inverse row blocks of the plan's path, and the inverse direction's context over its
// tables.
InverseRowBlocks InverseRowBlocksOf(const FftPlan& plan);
PassContext InverseContext(const FftPlan& plan, float* plane);
