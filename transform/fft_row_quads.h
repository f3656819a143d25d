#pragma once
// The row passes' moves between four float rows and the work vectors' lane order, four
// elements at a time: runs of four floats per row turned by 4 x 4 transposes, converted to
// or from four doubles, the lanes' arithmetic on all four at once. Each element sees the
// same operations as one at a time. Included by fft_pass_kernel.h, under its target options.
#include <cstddef>
#include <cstring>

namespace {

namespace row_quads {

typedef float Floats __attribute__((vector_size(16)));
typedef double Doubles __attribute__((vector_size(32)));
typedef int Indices __attribute__((vector_size(16)));

inline Floats LoadFloats(const float* from) {
    Floats v;
    std::memcpy(&v, from, sizeof v);
    return v;
}
inline void StoreFloats(float* to, Floats v) { std::memcpy(to, &v, sizeof v); }
inline Doubles LoadDoubles(const double* from) {
    Doubles v;
    std::memcpy(&v, from, sizeof v);
    return v;
}
inline void StoreDoubles(double* to, Doubles v) { std::memcpy(to, &v, sizeof v); }
inline Doubles Widened(Floats v) { return __builtin_convertvector(v, Doubles); }
inline Floats Narrowed(Doubles v) { return __builtin_convertvector(v, Floats); }
// Four lanes filtered as Filtered does each: scaled by s, stored as float, times the factor.
inline void FilterQuad(double* lanes, double s, const double* factor) {
    StoreDoubles(lanes, Widened(Narrowed(Widened(Narrowed(LoadDoubles(lanes) * s)) * LoadDoubles(factor))));
}
inline Floats Reversed(Floats v) { return __builtin_shuffle(v, Indices{3, 2, 1, 0}); }

// Rows of four become columns of four: v[i][j] = v[j][i].
inline void Transpose(Floats v[4]) {
    const Floats t0 = __builtin_shuffle(v[0], v[1], Indices{0, 4, 1, 5});
    const Floats t1 = __builtin_shuffle(v[0], v[1], Indices{2, 6, 3, 7});
    const Floats t2 = __builtin_shuffle(v[2], v[3], Indices{0, 4, 1, 5});
    const Floats t3 = __builtin_shuffle(v[2], v[3], Indices{2, 6, 3, 7});
    v[0] = __builtin_shuffle(t0, t2, Indices{0, 1, 4, 5});
    v[1] = __builtin_shuffle(t0, t2, Indices{2, 3, 6, 7});
    v[2] = __builtin_shuffle(t1, t3, Indices{0, 1, 4, 5});
    v[3] = __builtin_shuffle(t1, t3, Indices{2, 3, 6, 7});
}

// Elements at..at+3 of four rows, element by element: out[t][l] = rows[l][at + t].
inline void ElementsOfRows(float* const rows[4], int at, Floats out[4]) {
    for (int l = 0; l < 4; ++l) out[l] = LoadFloats(rows[l] + at);
    Transpose(out);
}

// The reverse: rows[l][at + t] = elements[t][l].
inline void StoreElementsInRows(float* const rows[4], int at, Floats elements[4]) {
    Transpose(elements);
    for (int l = 0; l < 4; ++l) StoreFloats(rows[l] + at, elements[l]);
}

// rows[l][at - t] = elements[t][l]: a run stored from its end.
inline void StoreElementsInRowsBackward(float* const rows[4], int at, Floats elements[4]) {
    Transpose(elements);
    for (int l = 0; l < 4; ++l) StoreFloats(rows[l] + at - 3, Reversed(elements[l]));
}

// The row passes of four pairs (rows r[l] and s[l]), four elements at a time; each returns
// the first element left for the loops of one at a time. Element j of the four transforms
// is at 4 j of the work vectors p and q.
inline int ForwardInputsInQuads(float* const* r, float* const* s, int n, double* p, double* q) {
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        Floats real[4], imaginary[4];
        ElementsOfRows(r, j, real);
        ElementsOfRows(s, j, imaginary);
        for (int t = 0; t < 4; ++t) {
            StoreDoubles(p + 4 * size_t(j + t), Widened(real[t]));
            StoreDoubles(q + 4 * size_t(j + t), Widened(imaginary[t]));
        }
    }
    return j;
}

// Results k = 1.. of a full block.
inline int ForwardResultsInQuads(float* const* r, float* const* s, int n, const int* reversed, double scale,
                                 const double* p, const double* q) {
    const int h = n / 2;
    int k = 1;
    for (; k + 3 <= h - 1; k += 4) {
        Floats realK[4], realNk[4], imaginaryK[4], imaginaryNk[4];
        for (int t = 0; t < 4; ++t) {
            const size_t atK = 4 * size_t(reversed[k + t]), atNk = 4 * size_t(reversed[n - k - t]);
            const Doubles pk = LoadDoubles(p + atK) * scale, pnk = LoadDoubles(p + atNk) * scale;
            const Doubles qk = LoadDoubles(q + atK) * scale, qnk = LoadDoubles(q + atNk) * scale;
            realK[t] = Narrowed((pnk + pk) / 2);
            realNk[t] = Narrowed((qk - qnk) / 2);
            imaginaryK[t] = Narrowed((qnk + qk) / 2);
            imaginaryNk[t] = Narrowed((pnk - pk) / 2);
        }
        StoreElementsInRows(r, k, realK);
        StoreElementsInRowsBackward(r, n - k, realNk);
        StoreElementsInRows(s, k, imaginaryK);
        StoreElementsInRowsBackward(s, n - k, imaginaryNk);
    }
    return k;
}

// Inputs k = 1.. of the inverse pass; element n - k - 3 + t of a run read from n - k - 3 is
// that of k + 3 - t.
inline int InverseInputsInQuads(float* const* r, float* const* s, int n, double* p, double* q) {
    const int h = n / 2;
    int k = 1;
    for (; k + 3 <= h - 1; k += 4) {
        Floats rk[4], rnk[4], sk[4], snk[4];
        ElementsOfRows(r, k, rk);
        ElementsOfRows(r, n - k - 3, rnk);
        ElementsOfRows(s, k, sk);
        ElementsOfRows(s, n - k - 3, snk);
        for (int t = 0; t < 4; ++t) {
            const Doubles r = Widened(rk[t]), rn = Widened(rnk[3 - t]);
            const Doubles si = Widened(sk[t]), sn = Widened(snk[3 - t]);
            StoreDoubles(p + 4 * size_t(k + t), r - sn);
            StoreDoubles(p + 4 * size_t(n - k - t), sn + r);
            StoreDoubles(q + 4 * size_t(k + t), rn + si);
            StoreDoubles(q + 4 * size_t(n - k - t), si - rn);
        }
    }
    return k;
}

// Results of a full block of the inverse pass.
inline int InverseResultsInQuads(float* const* r, float* const* s, int n, const int* reversed, const double* p,
                                 const double* q) {
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        Floats real[4], imaginary[4];
        for (int t = 0; t < 4; ++t) {
            real[t] = Narrowed(LoadDoubles(p + 4 * size_t(reversed[j + t])));
            imaginary[t] = Narrowed(LoadDoubles(q + 4 * size_t(reversed[j + t])));
        }
        StoreElementsInRows(r, j, real);
        StoreElementsInRows(s, j, imaginary);
    }
    return j;
}

} // namespace row_quads

} // namespace
