/*
 * Multiplies each cell of an n x n plane of stored frequencies by its kernel value, in eight
 * stages: two blocks, two column pairs and four single cells. For even n each cell is visited
 * exactly once; with n = 8 that is 30 + 18 + 6 + 6 + 4 = 64 cells.
 */
#include "support/reference_effect.h"

#include <cmath>
#include <cstddef>

#include "engine/effect.h"

namespace {

float& At(float* plane, int n, int y, int x) { return plane[size_t(y) * size_t(n) + size_t(x)]; }

// The product is formed in double and rounded to float once; rounding k first could change the
// last bit.
void Multiply(float& element, double k) { element = float(element * k); }

} // namespace

void ReferenceApplyEffectKernel(float* plane, int n, const KernelChoice& choice) {
    const double s = (1.0 / n) / n;
    const int h = n / 2;
    // Rows 0 to h. Columns v and n - v share one factor, and columns 0 and h are left to later
    // stages.
    for (int u = 0; u <= h; ++u)
        for (int v = 1; v <= h - 1; ++v) {
            const double k = DirectedKernel(choice, v, u, std::atan2(double(u), double(v)), s);
            Multiply(At(plane, n, u, v), k);
            Multiply(At(plane, n, u, n - v), k);
        }
    for (int u = 1; u <= h - 1; ++u)
        for (int v = 1; v <= h - 1; ++v) {
            // The lower rows n - u have the negative vertical frequency: only the angle gets -u,
            // while the kernel still takes u as a magnitude.
            const double k = DirectedKernel(choice, v, u, std::atan2(double(-u), double(v)), s);
            Multiply(At(plane, n, n - u, v), k);
            Multiply(At(plane, n, n - u, n - v), k);
        }
    // Column 0 has no mirrored column, so rows u and n - u share the factor instead; column h
    // follows in the same way.
    for (int u = 1; u <= h - 1; ++u) {
        const double k = DirectedKernel(choice, 0, u, std::atan2(double(u), 0.0), s);
        Multiply(At(plane, n, u, 0), k);
        Multiply(At(plane, n, n - u, 0), k);
    }
    for (int u = 1; u <= h - 1; ++u) {
        const double k = DirectedKernel(choice, h, u, std::atan2(double(u), double(h)), s);
        Multiply(At(plane, n, u, h), k);
        Multiply(At(plane, n, n - u, h), k);
    }
    // The four cells where row and column are each 0 or h have no partner.
    Multiply(At(plane, n, h, 0), DirectedKernel(choice, 0, h, std::atan2(double(h), 0.0), s));
    Multiply(At(plane, n, h, h), DirectedKernel(choice, h, h, std::atan2(double(h), double(h)), s));
    Multiply(At(plane, n, 0, h), DirectedKernel(choice, h, 0, std::atan2(0.0, double(h)), s));
    Multiply(At(plane, n, 0, 0), DirectedKernel(choice, 0, 0, 0.0, s));
}
