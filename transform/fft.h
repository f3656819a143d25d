#pragma once
// Radix-2 FFT over the float plane; the spectrum of a real N x N plane packed into its N*N
// floats. The forward transform carries the whole 1/N^2 scaling. Every transform reads the
// plan made for its N (transform/fft_plan.h).
#include <memory>

#include "transform/column_pass_factors.h"
#include "transform/fft_plan.h"
#include "transform/inverse_rows_left.h"
#include "transform/row_maker.h"

// In place on plan.n doubles of real and imaginary parts.
void ForwardFft1D(const FftPlan& plan, double* re, double* im);
void InverseFft1D(const FftPlan& plan, double* re, double* im);

// With rows, the plane's rows are made by them as the forward row pass reaches each block.
void ForwardFft2D(const FftPlan& plan, float* plane, const RowMaker* rows = nullptr);
void InverseFft2D(const FftPlan& plan, float* plane);

// The pair split where the plane would hold the spectrum, for a kernel the column passes
// apply themselves: ForwardRowsFft2D, FilteredColumnsFft2D and InverseRowsFft2D leave the
// plane as ForwardFft2D, the kernel stage and InverseFft2D do, with two passes over the
// plane fewer.
void ForwardRowsFft2D(const FftPlan& plan, float* plane, const RowMaker* rows = nullptr);
void FilteredColumnsFft2D(const FftPlan& plan, float* plane, const SpectrumFactors& factors);
void InverseRowsFft2D(const FftPlan& plan, float* plane);

// The inverse transform, with its column passes (unless FilteredColumnsFft2D ran them) and its
// row pass left to the rows returned, which keep the plan.
std::unique_ptr<InverseRowsLeft> InverseFft2DWithRowsLeft(FftPlan plan, float* plane, bool columnsDone);
