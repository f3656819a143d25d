#pragma once
// The kernel stage of the compass kinds (24..27): the elements and values of
// MultiplyInParallel, with the compass sums of each row computed for the whole row at once
// (transform/compass_cos.h), and so are the glows of the kinds that add one. A factor here
// also has FromCompassSums(glow, first, second), RowGlows(b, count, out) and glows.
#include <atomic>
#include <vector>

#include "transform/compass_cos.h"
#include "transform/kernel_visit.h"

template <class Factor> void MultiplyCompassRows(float* plane, int n, const Factor& factor, const CompassTerms& terms) {
    using namespace kernel_visit;
    const int h = n / 2;
    const int count = h - 1; // the frequencies v = 1..h-1 of a row
    const CompassCosPath path = SelectedCompassCosPath();
    // The first direction's term, cos(scale * (a * 1.0 + b * 0.0)), is cos(scale * a) for
    // every b; and a sum starting at 0.0 plus a cosine is that cosine.
    std::vector<double> firstTerms[2];
    const kernel_terms::CompassTerm* term[2] = {&terms.first, &terms.second};
    CompassColumns columns[2];
    for (int t = 0; t < terms.count; ++t) {
        for (int v = 1; v <= h - 1; ++v)
            firstTerms[t].push_back(std::cos(term[t]->scale * (term[t]->aFactor * v)));
        columns[t] = CompassColumnsOf(path, *term[t], count);
    }
    // Rows handed out one at a time, so a worker slowed by anything else on its core takes
    // fewer of them.
    std::atomic<int> nextRow{0};
    ParallelFor(WorkerCount(), [&](int, int) {
        std::vector<double> sums[2];
        std::vector<double> glows(Factor::glows ? size_t(count) : 0, 0.0);
        for (int u = nextRow++; u <= h; u = nextRow++) {
            if constexpr (Factor::glows) factor.RowGlows(u, count, glows.data());
            for (int t = 0; t < terms.count; ++t) {
                sums[t] = firstTerms[t];
                AddCompassDirections(path, *term[t], columns[t], u, count, sums[t].data());
            }
            float* upper = Row(plane, n, u);
            float* lower = Row(plane, n, n - u);
            const bool mirrored = u >= 1 && u <= h - 1;
            for (int v = 1; v <= h - 1; ++v) {
                const double second = terms.count == 2 ? sums[1][size_t(v - 1)] : 0.0;
                const double glow = Factor::glows ? glows[size_t(v - 1)] : 0.0;
                const double k = factor.FromCompassSums(glow, sums[0][size_t(v - 1)], second);
                ScaleRowElement(upper, n, v, k);
                if (mirrored) ScaleRowElement(lower, n, v, k);
            }
        }
    });
    MultiplyAxes(plane, n, factor);
}
