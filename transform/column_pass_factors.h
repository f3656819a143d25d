#pragma once
// A kernel stage handed to the column passes, so each column block is multiplied while it
// is still in the transform's work vectors instead of in a pass of its own over the plane.
// Only kernels whose value depends on the frequency alone can be handed over: the kinds
// that draw depend on the visiting order.
#include <cstdint>

struct SpectrumFactors {
    // out[r * stride + l] = the factor at column columns[l] of row firstB + r, for r below
    // rowCount: rows 0..h, whose angle is that of a positive b.
    using RowFunction = void (*)(const SpectrumFactors& self, const int32_t* columns, int count,
                                 int32_t firstB, int rowCount, int stride, double* out);
    // Both rows of a kernel that reads the sign at once: upper for b, lower for -b.
    using RowPairFunction = void (*)(const SpectrumFactors& self, const int32_t* columns, int count,
                                     int32_t b, double* upper, double* lower);
    RowFunction row;
    RowPairFunction rowPair; // null unless readsSign
    double s;          // squared-radius scale (1/N)/N
    int32_t workSize;  // read by the box and band kinds
    bool readsSign;    // rows n - b have values of their own

    void Rows(const int32_t* columns, int count, int32_t firstB, int rowCount, int stride, double* out) const {
        row(*this, columns, count, firstB, rowCount, stride, out);
    }
    void RowPair(const int32_t* columns, int count, int32_t b, double* upper, double* lower) const {
        rowPair(*this, columns, count, b, upper, lower);
    }
};
