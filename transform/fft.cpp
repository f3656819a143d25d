#include "transform/fft.h"

#include <cmath>
#include <utility>

#include "transform/fft_lanes.h"
#include "transform/fft_passes.h"
#include "transform/fft_tables.h"

thread_local FftTables fftTables;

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
                packed.push_back(cosine[size_t(t)]);
                packed.push_back(sine[size_t(t)]);
            }
    }
    if (a == 2) packed.insert(packed.end(), {cosine[0], sine[0]});
    return packed;
}

} // namespace

void BuildFftTables(int n) {
    FftTables tables;
    tables.cosine.resize(size_t(n));
    tables.sine.resize(size_t(n));
    tables.negatedSine.resize(size_t(n));
    tables.reversed.resize(size_t(n));
    const double step = -6.283185307179586 / n;
    for (int i = 0; i < n; ++i) {
        const double theta = step * i;
        tables.cosine[size_t(i)] = std::cos(theta);
        tables.sine[size_t(i)] = std::sin(theta);
        tables.negatedSine[size_t(i)] = -tables.sine[size_t(i)];
    }
    // The counter of the bit-reversal permutation; its ends stay in place.
    for (int i = 0; i < n; ++i) tables.reversed[size_t(i)] = i;
    int r = 0;
    for (int i = 1; i <= n - 2; ++i) {
        int m = n / 2;
        for (;;) {
            r ^= m;
            if (r >= m) break;
            m /= 2;
        }
        tables.reversed[size_t(i)] = r;
    }
    tables.forwardStages = StageTwiddles(n, tables.cosine, tables.sine);
    tables.inverseStages = StageTwiddles(n, tables.cosine, tables.negatedSine);
    fftTables = std::move(tables);
}

void ReleaseFftTables() { fftTables = FftTables{}; }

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

void BitReverse(int n, double* re, double* im) {
    for (int i = 1; i <= n - 2; ++i) {
        const int r = fftTables.reversed[size_t(i)];
        if (i < r) {
            std::swap(re[i], re[r]);
            std::swap(im[i], im[r]);
        }
    }
}

} // namespace

void ForwardFft1D(int n, double* re, double* im) {
    const double s = 1.0 / n;
    PlainButterflies(n, re, im, fftTables.cosine.data(), fftTables.sine.data());
    BitReverse(n, re, im);
    for (int i = 0; i < n; ++i) {
        re[i] = re[i] * s;
        im[i] = im[i] * s;
    }
}

void InverseFft1D(int n, double* re, double* im) {
    PlainButterflies(n, re, im, fftTables.cosine.data(), fftTables.negatedSine.data());
    BitReverse(n, re, im);
}

namespace {

// Every 2-D transform builds the tables for its n and releases them at its end.
template <class Passes> void WithTables(int n, Passes passes) {
    BuildFftTables(n);
    passes();
    ReleaseFftTables();
}

} // namespace

void ForwardFft2D(float* plane, int n, const RowMaker* rows) {
    WithTables(n, [&] { ForwardPasses(plane, n, rows); });
}

void InverseFft2D(float* plane, int n) {
    WithTables(n, [&] { InversePasses(plane, n); });
}

void ForwardRowsFft2D(float* plane, int n, const RowMaker* rows) {
    WithTables(n, [&] { ForwardRowPasses(plane, n, rows); });
}

void FilteredColumnsFft2D(float* plane, int n, const SpectrumFactors& factors) {
    WithTables(n, [&] { FilteredColumnPasses(plane, n, factors); });
}

void InverseRowsFft2D(float* plane, int n) {
    WithTables(n, [&] { InverseRowPasses(plane, n); });
}

std::unique_ptr<InverseRowsLeft> InverseFft2DWithRowsLeft(float* plane, int n, bool columnsDone) {
    std::unique_ptr<InverseRowsLeft> rows;
    WithTables(n, [&] {
        if (!columnsDone) InverseColumnPasses(plane, n);
        rows = std::make_unique<InverseRowsLeft>(plane, n, std::move(fftTables));
    });
    return rows;
}
