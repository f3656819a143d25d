#pragma once
// Where each kernel value of the packed spectrum goes. A factor is a callable
// double(int32_t a, int32_t b, double theta) with a constant readsTheta; when it is false
// no atan2 is computed and theta is passed as 0.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

#include "core/parallel.h"

namespace kernel_visit {

template <class Factor> double FactorAt(const Factor& factor, int32_t a, int32_t b, int32_t signedB) {
    if constexpr (Factor::readsTheta)
        return factor(a, b, std::atan2(double(signedB), double(a)));
    else
        return factor(a, b, 0.0);
}

inline void Scale(float& element, double factor) { element = float(element * factor); }

// Frequencies v = 1..h-1 of one row: its real part at v, its imaginary part at n - v.
inline void ScaleRowElement(float* row, int n, int v, double factor) {
    Scale(row[v], factor);
    Scale(row[n - v], factor);
}

inline float* Row(float* plane, int n, int y) { return plane + size_t(y) * size_t(n); }

// Columns 0 and h, then the four lone real frequencies, the zero frequency last.
template <class Factor> void MultiplyAxes(float* plane, int n, const Factor& factor) {
    const int h = n / 2;
    for (int column : {0, h}) {
        for (int u = 1; u <= h - 1; ++u) {
            const double k = FactorAt(factor, column, u, u);
            Scale(Row(plane, n, u)[column], k);
            Scale(Row(plane, n, n - u)[column], k);
        }
    }
    Scale(Row(plane, n, h)[0], FactorAt(factor, 0, h, h));
    Scale(Row(plane, n, h)[h], FactorAt(factor, h, h, h));
    Scale(Row(plane, n, 0)[h], FactorAt(factor, h, 0, 0));
    Scale(Row(plane, n, 0)[0], factor(0, 0, 0.0));
}

} // namespace kernel_visit

// Every element once, in the fixed order: rows u = 0..h of the positive vertical
// frequencies, then the rows n - u of the negative ones, then the axes.
template <class Factor> void MultiplyInVisitingOrder(float* plane, int n, const Factor& factor) {
    using namespace kernel_visit;
    const int h = n / 2;
    for (int u = 0; u <= h; ++u)
        for (int v = 1; v <= h - 1; ++v)
            ScaleRowElement(Row(plane, n, u), n, v, FactorAt(factor, v, u, u));
    for (int u = 1; u <= h - 1; ++u)
        for (int v = 1; v <= h - 1; ++v)
            ScaleRowElement(Row(plane, n, n - u), n, v, FactorAt(factor, v, u, -u));
    MultiplyAxes(plane, n, factor);
}

// The same elements and values for a factor that draws nothing, a row of values at a time
// (the factor's Rows and RowPair, as SpectrumFactors has them): rows u and n - u share one
// worker, and one row of values unless the factor's readsSignOfTheta is set.
template <class Factor> void MultiplyInParallel(float* plane, int n, const Factor& factor) {
    using namespace kernel_visit;
    const int h = n / 2;
    const int count = h - 1; // the frequencies v = 1..h-1 of a row
    // Rows dealt out in turn, so the cheap far rows spread evenly over the workers.
    const int workers = WorkerCount();
    ParallelFor(workers, [&](int begin, int end) {
        std::vector<int32_t> columns(size_t(std::max(count, 0)));
        std::iota(columns.begin(), columns.end(), 1);
        std::vector<double> upperValues(columns.size()), lowerValues(columns.size());
        for (int worker = begin; worker < end; ++worker) {
            for (int u = worker; u <= h; u += workers) {
                const bool mirrored = u >= 1 && u <= h - 1;
                const bool ownLower = Factor::readsSignOfTheta && mirrored;
                if (ownLower)
                    factor.RowPair(columns.data(), count, u, upperValues.data(), lowerValues.data());
                else
                    factor.Rows(columns.data(), count, u, 1, count, upperValues.data());
                float* upper = Row(plane, n, u);
                float* lower = Row(plane, n, n - u);
                const std::vector<double>& lowerRow = ownLower ? lowerValues : upperValues;
                for (int v = 1; v <= h - 1; ++v) {
                    ScaleRowElement(upper, n, v, upperValues[size_t(v - 1)]);
                    if (mirrored) ScaleRowElement(lower, n, v, lowerRow[size_t(v - 1)]);
                }
            }
        }
    });
    MultiplyAxes(plane, n, factor);
}
