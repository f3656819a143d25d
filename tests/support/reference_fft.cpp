/*
 * Plain radix-2 Fourier transforms, in one and two dimensions, to compare faster ones with. The 2D
 * versions work in place on an n by n float plane and pack the spectrum of real input into the
 * same n * n floats. They compute in double and round to float after each pass over rows or
 * columns. The forward direction scales by 1 / n per dimension and the inverse not at all, so a
 * plane of ones gives 1 at (0, 0) and comes back as ones.
 */
#include "support/reference_fft.h"

#include <cmath>
#include <utility>

namespace {

// Shared by all transforms here, so each public function rebuilds them for its own n before
// calling Transform, and calls must not overlap on different threads.
std::vector<double> sineTable;
std::vector<double> cosineTable;

void BuildTables(int n) {
    sineTable.assign(size_t(n), 0.0);
    cosineTable.assign(size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
        const double theta = (-6.283185307179586 / n) * i;
        sineTable[size_t(i)] = std::sin(theta);
        cosineTable[size_t(i)] = std::cos(theta);
    }
}

// Works in place and needs n to be a power of two. The butterflies leave the results in
// bit-reversed order, and the loop after them puts them right.
void Transform(int n, double* re, double* im, bool inverse) {
    const double s = 1.0 / n;
    // a is the block length and b the step through the tables, with a * b = n throughout. For n =
    // 8 the pairs are (8, 1), (4, 2) and (2, 4).
    for (int a = n, b = 1; a >= 2; b = 2 * b, a = a / 2) {
        const int half = a / 2;
        for (int i = 0; i < half; ++i) {
            const int t = i * b;
            const double wc = cosineTable[size_t(t)];
            const double ws = inverse ? -sineTable[size_t(t)] : sineTable[size_t(t)];
            for (int j = i; j < n; j += a) {
                const int k = j + half;
                // Both differences are taken first, because the sums overwrite re[j] and im[j].
                const double dr = re[j] - re[k];
                const double di = im[j] - im[k];
                re[j] = re[k] + re[j];
                im[j] = im[k] + im[j];
                re[k] = dr * wc - di * ws;
                im[k] = di * wc + dr * ws;
            }
        }
    }
    int r = 0;
    // r counts along with i but with its bits reversed: for n = 8 it runs 4, 2, 6, 1, 5, 3.
    // Indexes 0 and n - 1 are their own reversals and are left out.
    for (int i = 1; i <= n - 2; ++i) {
        int m = n / 2;
        for (;;) {
            r = r ^ m;
            if (r >= m) break;
            m = m / 2;
        }
        // Swaps each pair once; without the test, the second visit would undo the first.
        if (i < r) {
            std::swap(re[i], re[r]);
            std::swap(im[i], im[r]);
        }
    }
    if (inverse) return;
    for (int i = 0; i < n; ++i) {
        re[i] = re[i] * s;
        im[i] = im[i] * s;
    }
}

} // namespace

void ReferenceForwardFft1D(int n, double* re, double* im) {
    BuildTables(n);
    Transform(n, re, im, false);
}

void ReferenceInverseFft1D(int n, double* re, double* im) {
    BuildTables(n);
    Transform(n, re, im, true);
}

void ReferenceForwardFft2D(std::vector<float>& plane, int n) {
    const int h = n / 2;
    auto at = [&](int y, int x) -> float& { return plane[size_t(y) * size_t(n) + size_t(x)]; };
    BuildTables(n);
    std::vector<double> p(static_cast<size_t>(n)), q(static_cast<size_t>(n));
    for (int y = 0; y <= n - 2; y += 2) {
        // Two real rows share one complex transform, row y as the real part and row y + 1 as the
        // imaginary part.
        for (int x = 0; x < n; ++x) p[size_t(x)] = at(y, x), q[size_t(x)] = at(y + 1, x);
        Transform(n, p.data(), q.data(), false);
        at(y, 0) = float(p[0]);
        at(y + 1, 0) = float(q[0]);
        at(y, h) = float(p[size_t(h)]);
        at(y + 1, h) = float(q[size_t(h)]);
        for (int k = 1; k <= h - 1; ++k) {
            // The symmetry of real input separates the two spectra again. For each row, column k
            // receives the real part and column n - k the imaginary part.
            at(y, k) = float((p[size_t(n - k)] + p[size_t(k)]) / 2);
            at(y, n - k) = float((q[size_t(k)] - q[size_t(n - k)]) / 2);
            at(y + 1, k) = float((q[size_t(n - k)] + q[size_t(k)]) / 2);
            at(y + 1, n - k) = float((p[size_t(n - k)] - p[size_t(k)]) / 2);
        }
    }
    for (int v = 1; v <= h - 1; ++v) {
        // After the row pass, columns v and n - v are the two parts of one complex column. Columns
        // 0 and h are real and are handled below.
        for (int u = 0; u < n; ++u) p[size_t(u)] = at(u, v), q[size_t(u)] = at(u, n - v);
        Transform(n, p.data(), q.data(), false);
        for (int u = 0; u < n; ++u) at(u, v) = float(p[size_t(u)]), at(u, n - v) = float(q[size_t(u)]);
    }
    for (int v : {0, h}) {
        for (int u = 0; u < n; ++u) p[size_t(u)] = at(u, v), q[size_t(u)] = 0.0;
        Transform(n, p.data(), q.data(), false);
        // A real column has a symmetric spectrum, so rows 0 to h keep the real parts and row n - u
        // the imaginary part of u.
        for (int u = 0; u <= h; ++u) at(u, v) = float(p[size_t(u)]);
        for (int u = 1; u <= h - 1; ++u) at(n - u, v) = float(q[size_t(u)]);
    }
}

void ReferenceInverseFft2D(std::vector<float>& plane, int n) {
    const int h = n / 2;
    auto at = [&](int y, int x) -> float& { return plane[size_t(y) * size_t(n) + size_t(x)]; };
    BuildTables(n);
    std::vector<double> p(static_cast<size_t>(n)), q(static_cast<size_t>(n));
    // Undoes the forward steps in reverse order, columns before rows.
    for (int v = 1; v <= h - 1; ++v) {
        for (int u = 0; u < n; ++u) p[size_t(u)] = at(u, v), q[size_t(u)] = at(u, n - v);
        Transform(n, p.data(), q.data(), true);
        for (int u = 0; u < n; ++u) at(u, v) = float(p[size_t(u)]), at(u, n - v) = float(q[size_t(u)]);
    }
    for (int v : {0, h}) {
        p[0] = at(0, v);
        p[size_t(h)] = at(h, v);
        q[0] = q[size_t(h)] = 0.0;
        for (int u = 1; u <= h - 1; ++u) {
            // Rebuilds the half that was not stored: the real part is mirrored and the imaginary
            // part mirrored with its sign changed. The column then comes out real, so only p is
            // written back.
            p[size_t(u)] = p[size_t(n - u)] = at(u, v);
            q[size_t(u)] = at(n - u, v);
            q[size_t(n - u)] = -double(at(n - u, v));
        }
        Transform(n, p.data(), q.data(), true);
        for (int u = 0; u < n; ++u) at(u, v) = float(p[size_t(u)]);
    }
    for (int y = 0; y <= n - 2; y += 2) {
        for (int k = 1; k <= h - 1; ++k) {
            const double rk = at(y, k), rnk = at(y, n - k), sk = at(y + 1, k), snk = at(y + 1, n - k);
            // Joins two row spectra as first + i * second, so that one inverse transform returns
            // row y in p and row y + 1 in q.
            p[size_t(k)] = rk - snk;
            p[size_t(n - k)] = snk + rk;
            q[size_t(k)] = rnk + sk;
            q[size_t(n - k)] = sk - rnk;
        }
        p[0] = at(y, 0);
        p[size_t(h)] = at(y, h);
        q[0] = at(y + 1, 0);
        q[size_t(h)] = at(y + 1, h);
        Transform(n, p.data(), q.data(), true);
        for (int x = 0; x < n; ++x) at(y, x) = float(p[size_t(x)]), at(y + 1, x) = float(q[size_t(x)]);
    }
}
