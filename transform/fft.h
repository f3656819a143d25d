#pragma once
// Radix-2 FFT over the float plane; the spectrum of a real N x N plane packed into its N*N
// floats. The forward transform carries the whole 1/N^2 scaling.
#include <memory>

#include "transform/column_pass_factors.h"
#include "transform/inverse_rows_left.h"
#include "transform/row_maker.h"

// In place on n doubles of real and imaginary parts, with the tables built for n.
void ForwardFft1D(int n, double* re, double* im);
void InverseFft1D(int n, double* re, double* im);

// With rows, the plane's rows are made by them as the forward row pass reaches each block.
void ForwardFft2D(float* plane, int n, const RowMaker* rows = nullptr);
void InverseFft2D(float* plane, int n);

// The pair split where the plane would hold the spectrum, for a kernel the column passes
// apply themselves: ForwardRowsFft2D, FilteredColumnsFft2D and InverseRowsFft2D leave the
// plane as ForwardFft2D, the kernel stage and InverseFft2D do, with two passes over the
// plane fewer.
void ForwardRowsFft2D(float* plane, int n, const RowMaker* rows = nullptr);
void FilteredColumnsFft2D(float* plane, int n, const SpectrumFactors& factors);
void InverseRowsFft2D(float* plane, int n);

// The inverse transform, with its column passes (unless
// FilteredColumnsFft2D ran them) and its row pass left to the rows returned.
std::unique_ptr<InverseRowsLeft> InverseFft2DWithRowsLeft(float* plane, int n, bool columnsDone);

// The sine and cosine tables the 1-D transforms read. Each 2-D transform builds them for
// its N and releases them at its end; a caller of the 1-D transforms does the same.
void BuildFftTables(int n);
void ReleaseFftTables();
