#pragma once
// The row and column passes, written once for L transforms side by side and a butterfly
// Kernel (a class with a static Run(context, re, im) doing PlainButterflies). The passes gather
// L rows or columns of the plane side by side into two work vectors (real and imaginary
// parts), run the butterflies on all of them at once and store the results. The bit reversal
// and the forward scaling are folded into the stores: element i of a result is the
// butterflies' element reversed[i], times s.
//
// Each instruction-set source includes this after its target pragma (and the standard
// headers before it), so everything here is compiled for that set and kept internal to it.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "transform/aligned_doubles.h"
#include "transform/fft_passes.h"
#include "transform/fft_row_quads.h"
#include "core/parallel.h"
#include "transform/column_pass_factors.h"

namespace {

using Context = PassContext;

// Rows (for a pair: its first row) or columns of one block. Lanes past `valid` repeat the
// last valid one, so the butterflies always run on real data, and are never stored.
template <int L> struct Block {
    int index[L];
    int valid;
};

template <int L, class IndexOf> Block<L> MakeBlock(int first, int count, IndexOf indexOf) {
    Block<L> block;
    block.valid = std::min(L, count - first);
    for (int l = 0; l < L; ++l) block.index[l] = indexOf(first + std::min(l, block.valid - 1));
    return block;
}

template <int L> size_t At(int element, int lane) { return size_t(element) * L + size_t(lane); }

struct Scaled {
    static constexpr bool scales = true;
    double s;
    double operator()(double x) const { return x * s; }
};
struct Unscaled {
    static constexpr bool scales = false;
    double operator()(double x) const { return x; }
};

// Rows y (real input) and y + 1 (imaginary input) of L pairs. Each loop runs over the
// elements outside and the lanes inside, so every line of the work vectors is visited once.
template <int L> struct RowPointers {
    float* r[L]; // row y of each pair
    float* s[L]; // row y + 1
    RowPointers(const Context& c, const Block<L>& block) {
        for (int l = 0; l < L; ++l) r[l] = c.Row(block.index[l]), s[l] = r[l] + c.n;
    }
};

template <int L, class Kernel> void ForwardRows(const Context& c, const Block<L>& block, double* p, double* q) {
    const int n = c.n, h = c.h;
    const RowPointers<L> rows(c, block);
    int j = 0;
    if constexpr (L == 4) j = row_quads::ForwardInputsInQuads(rows.r, rows.s, n, p, q);
    for (; j < n; ++j) {
        for (int l = 0; l < L; ++l) {
            p[At<L>(j, l)] = rows.r[l][j];
            q[At<L>(j, l)] = rows.s[l][j];
        }
    }
    Kernel::Run(c, p, q);
    const Scaled scale{c.s};
    auto lanesAt = [&](const double* vector, int k) { return vector + At<L>(c.reversed[k], 0); };
    for (int k : {0, h}) {
        const double* pk = lanesAt(p, k);
        const double* qk = lanesAt(q, k);
        for (int l = 0; l < block.valid; ++l) {
            rows.r[l][k] = float(scale(pk[l]));
            rows.s[l][k] = float(scale(qk[l]));
        }
    }
    int first = 1;
    if constexpr (L == 4)
        if (block.valid == L) first = row_quads::ForwardResultsInQuads(rows.r, rows.s, n, c.reversed, c.s, p, q);
    for (int k = first; k <= h - 1; ++k) {
        const double* pk = lanesAt(p, k);
        const double* pnk = lanesAt(p, n - k);
        const double* qk = lanesAt(q, k);
        const double* qnk = lanesAt(q, n - k);
        for (int l = 0; l < block.valid; ++l) {
            const double pkl = scale(pk[l]), pnkl = scale(pnk[l]);
            const double qkl = scale(qk[l]), qnkl = scale(qnk[l]);
            rows.r[l][k] = float((pnkl + pkl) / 2);
            rows.r[l][n - k] = float((qkl - qnkl) / 2);
            rows.s[l][k] = float((qnkl + qkl) / 2);
            rows.s[l][n - k] = float((pnkl - pkl) / 2);
        }
    }
}

template <int L, class Kernel> void InverseRows(const Context& c, const Block<L>& block, double* p, double* q) {
    const int n = c.n, h = c.h;
    const RowPointers<L> rows(c, block);
    for (int k : {0, h}) {
        for (int l = 0; l < L; ++l) {
            p[At<L>(k, l)] = rows.r[l][k];
            q[At<L>(k, l)] = rows.s[l][k];
        }
    }
    int first = 1;
    if constexpr (L == 4) first = row_quads::InverseInputsInQuads(rows.r, rows.s, n, p, q);
    for (int k = first; k <= h - 1; ++k) {
        for (int l = 0; l < L; ++l) {
            const double rk = rows.r[l][k], rnk = rows.r[l][n - k];
            const double sk = rows.s[l][k], snk = rows.s[l][n - k];
            p[At<L>(k, l)] = rk - snk;
            p[At<L>(n - k, l)] = snk + rk;
            q[At<L>(k, l)] = rnk + sk;
            q[At<L>(n - k, l)] = sk - rnk;
        }
    }
    Kernel::Run(c, p, q);
    // Through a small tile, so each row is written in runs rather than one float at a time.
    constexpr int run = 8;
    float realTile[L][run], imaginaryTile[L][run];
    int done = 0;
    if constexpr (L == 4)
        if (block.valid == L) done = row_quads::InverseResultsInQuads(rows.r, rows.s, n, c.reversed, p, q);
    for (int j0 = done; j0 < n; j0 += run) {
        const int width = std::min(run, n - j0);
        for (int t = 0; t < width; ++t) {
            const double* pj = p + At<L>(c.reversed[j0 + t], 0);
            const double* qj = q + At<L>(c.reversed[j0 + t], 0);
            for (int l = 0; l < L; ++l) {
                realTile[l][t] = float(pj[l]);
                imaginaryTile[l][t] = float(qj[l]);
            }
        }
        for (int l = 0; l < block.valid; ++l) {
            std::memcpy(rows.r[l] + j0, realTile[l], size_t(width) * sizeof(float));
            std::memcpy(rows.s[l] + j0, imaginaryTile[l], size_t(width) * sizeof(float));
        }
    }
}

// Rows a column gather asks for ahead of the one it reads. Rows are a page or more apart, and
// the processor's own prefetching stops at a page's edge.
constexpr int gatherAhead = 16;

// A full block's run of one row: L floats of the real parts and L of the imaginary ones,
// which run backwards from imaginary. Four at a time where the block has them, as the
// compiler left them one at a time; the same conversions either way.
template <int L> void GatherRun(const float* real, const float* imaginary, double* pu, double* qu) {
    using namespace row_quads;
    if constexpr (L % 4 == 0) {
        for (int l = 0; l < L; l += 4) {
            StoreDoubles(pu + l, Widened(LoadFloats(real + l)));
            StoreDoubles(qu + l, Widened(Reversed(LoadFloats(imaginary - l - 3))));
        }
    } else {
        for (int l = 0; l < L; ++l) pu[l] = real[l], qu[l] = imaginary[-l];
    }
}

template <int L, class Scale> void ScatterRun(const double* pu, const double* qu, Scale scale, float* real, float* imaginary) {
    using namespace row_quads;
    if constexpr (L % 4 == 0) {
        for (int l = 0; l < L; l += 4) {
            Doubles r = LoadDoubles(pu + l), i = LoadDoubles(qu + l);
            if constexpr (Scale::scales) r = r * scale.s, i = i * scale.s;
            StoreFloats(real + l, Narrowed(r));
            StoreFloats(imaginary - l - 3, Reversed(Narrowed(i)));
        }
    } else {
        for (int l = 0; l < L; ++l) real[l] = float(scale(pu[l])), imaginary[-l] = float(scale(qu[l]));
    }
}

// Columns v (real parts) and N - v (imaginary parts), 1 <= v <= h - 1. A full block holds
// L neighbouring columns, read and written as one run per row.
template <int L> void GatherComplexColumns(const Context& c, const Block<L>& block, double* p, double* q) {
    const int n = c.n;
    const int first = block.index[0];
    const bool full = block.valid == L;
    for (int u = 0; u < n; ++u) {
        const float* row = c.Row(u);
        double* pu = p + At<L>(u, 0);
        double* qu = q + At<L>(u, 0);
        if (u + gatherAhead < n) {
            __builtin_prefetch(c.Row(u + gatherAhead) + first);
            __builtin_prefetch(c.Row(u + gatherAhead) + (n - first - L + 1));
        }
        if (full) {
            GatherRun<L>(row + first, row + (n - first), pu, qu);
        } else {
            for (int l = 0; l < L; ++l) pu[l] = row[block.index[l]], qu[l] = row[n - block.index[l]];
        }
    }
}

template <int L, class Scale>
void ScatterComplexColumns(const Context& c, const Block<L>& block, const double* p, const double* q, Scale scale) {
    const int n = c.n;
    const int first = block.index[0];
    const bool full = block.valid == L;
    for (int u = 0; u < n; ++u) {
        float* row = c.Row(u);
        const double* pu = p + At<L>(c.reversed[u], 0);
        const double* qu = q + At<L>(c.reversed[u], 0);
        if (full) {
            ScatterRun<L>(pu, qu, scale, row + first, row + (n - first));
        } else {
            for (int l = 0; l < block.valid; ++l) {
                row[block.index[l]] = float(scale(pu[l]));
                row[n - block.index[l]] = float(scale(qu[l]));
            }
        }
    }
}

template <int L, class Kernel, class Scale>
void ComplexColumns(const Context& c, const Block<L>& block, double* p, double* q, Scale scale) {
    GatherComplexColumns(c, block, p, q);
    Kernel::Run(c, p, q);
    ScatterComplexColumns(c, block, p, q, scale);
}

// Columns 0 and h, whose values are real.
template <int L> void GatherRealColumns(const Context& c, const Block<L>& block, double* p, double* q) {
    for (int u = 0; u < c.n; ++u) {
        const float* row = c.Row(u);
        for (int l = 0; l < L; ++l) {
            p[At<L>(u, l)] = row[block.index[l]];
            q[At<L>(u, l)] = 0.0;
        }
    }
}

template <int L, class Kernel> void ForwardRealColumns(const Context& c, const Block<L>& block, double* p, double* q) {
    const int n = c.n, h = c.h;
    GatherRealColumns(c, block, p, q);
    Kernel::Run(c, p, q);
    const Scaled scale{c.s};
    for (int l = 0; l < block.valid; ++l) {
        const int v = block.index[l];
        for (int u = 0; u <= h; ++u) c.Row(u)[v] = float(scale(p[At<L>(c.reversed[u], l)]));
        for (int u = 1; u <= h - 1; ++u)
            c.Row(n - u)[v] = float(scale(q[At<L>(c.reversed[u], l)]));
    }
}

// The real parts of an inverse transform of columns 0 and h; the imaginary ones are dropped.
template <int L> void ScatterRealColumns(const Context& c, const Block<L>& block, const double* p) {
    for (int l = 0; l < block.valid; ++l) {
        const int v = block.index[l];
        for (int u = 0; u < c.n; ++u) c.Row(u)[v] = float(p[At<L>(c.reversed[u], l)]);
    }
}

// Columns 0 and h rebuilt as full conjugate-symmetric vectors; the imaginary result is dropped.
template <int L, class Kernel> void InverseRealColumns(const Context& c, const Block<L>& block, double* p, double* q) {
    const int n = c.n, h = c.h;
    for (int l = 0; l < L; ++l) {
        const int v = block.index[l];
        p[At<L>(0, l)] = c.Row(0)[v];
        p[At<L>(h, l)] = c.Row(h)[v];
        q[At<L>(0, l)] = 0.0;
        q[At<L>(h, l)] = 0.0;
        for (int u = 1; u <= h - 1; ++u) {
            const double real = c.Row(u)[v];
            const double imaginary = c.Row(n - u)[v];
            p[At<L>(u, l)] = real;
            p[At<L>(n - u, l)] = real;
            q[At<L>(u, l)] = imaginary;
            q[At<L>(n - u, l)] = -imaginary;
        }
    }
    Kernel::Run(c, p, q);
    ScatterRealColumns(c, block, p);
}

int BlocksFor(int count, int lanes) { return (count + lanes - 1) / lanes; }

// Runs perBlock(b, p, q) for every block b, each worker with its own work vectors. The
// blocks are handed out a few neighbours at a time, so a worker whose core is busy with
// something else takes fewer of them and none waits at the end for a long queue of another.
// At least two, because a column block's floats are half of each cache line it reads and
// writes: the second finds the lines the first has just written (the pair of transforms on
// every core took a tenth less at N = 4096 and 8192). Four where every worker still gets
// four hand-outs or more: on the 1 MiB second-level caches of AMD's family 19h the pair on
// every core then took 19.5 ms against 23.3 ms at N = 4096 and 76 ms against 92 ms at 8192;
// with fewer blocks, four left workers idle at the end (N = 1024: 1.26 ms against 1.15 ms).
template <int L, class PerBlock> void RunBlocks(int blockCount, int n, const PerBlock& perBlock) {
    const int handedOut = blockCount >= 16 * WorkerCount() ? 4 : 2;
    std::atomic<int> next{0};
    ParallelFor(std::min(WorkerCount(), BlocksFor(blockCount, handedOut)), [&](int, int) {
        const AlignedDoubles p = AllocateAligned(size_t(n) * L);
        const AlignedDoubles q = AllocateAligned(size_t(n) * L);
        for (int first = next.fetch_add(handedOut); first < blockCount; first = next.fetch_add(handedOut))
            for (int b = first; b < std::min(first + handedOut, blockCount); ++b) perBlock(b, p.get(), q.get());
    });
}

// Column passes: the real columns 0 and h, the slowest block, first; then the complex
// columns 1..h-1.
template <int L, class ComplexBlock, class RealBlock>
void ColumnPasses(const Context& c, const ComplexBlock& complexBlock, const RealBlock& realBlock) {
    const int h = c.h;
    const int realBlocks = BlocksFor(2, L);
    RunBlocks<L>(realBlocks + BlocksFor(h - 1, L), c.n, [&](int b, double* p, double* q) {
        if (b < realBlocks)
            realBlock(MakeBlock<L>(b * L, 2, [h](int i) { return i * h; }), p, q);
        else
            complexBlock(MakeBlock<L>((b - realBlocks) * L, h - 1, [](int i) { return i + 1; }), p, q);
    });
}

// Block b of a row pass: the pairs of rows (2 i, 2 i + 1) for i from b L on.
template <int L> Block<L> PairBlock(const Context& c, int b) {
    return MakeBlock<L>(b * L, c.n / 2, [](int i) { return 2 * i; });
}

template <int L> void RowPass(const Context& c, void (*rows)(const Context&, const Block<L>&, double*, double*)) {
    RunBlocks<L>(BlocksFor(c.n / 2, L), c.n, [&](int b, double* p, double* q) { rows(c, PairBlock<L>(c, b), p, q); });
}

template <int L, class Kernel> void ForwardRowPass(const Context& c) {
    RunBlocks<L>(BlocksFor(c.n / 2, L), c.n, [&](int b, double* p, double* q) {
        const Block<L> block = PairBlock<L>(c, b);
        if (c.rowMaker) c.rowMaker->make(c.rowMaker->state, block.index[0], 2 * block.valid);
        ForwardRows<L, Kernel>(c, block, p, q);
    });
}
template <int L, class Kernel> void InverseRowPass(const Context& c) { RowPass<L>(c, InverseRows<L, Kernel>); }
template <int L, class Kernel> void InverseRowBlock(const Context& c, int b, double* p, double* q) {
    InverseRows<L, Kernel>(c, PairBlock<L>(c, b), p, q);
}

template <int L, class Kernel> void ForwardColumnPasses(const Context& c) {
    ColumnPasses<L>(
        c,
        [&](const Block<L>& block, double* p, double* q) {
            ComplexColumns<L, Kernel>(c, block, p, q, Scaled{c.s});
        },
        [&](const Block<L>& block, double* p, double* q) { ForwardRealColumns<L, Kernel>(c, block, p, q); });
}

template <int L, class Kernel> void InverseColumnPasses(const Context& c) {
    ColumnPasses<L>(
        c,
        [&](const Block<L>& block, double* p, double* q) {
            ComplexColumns<L, Kernel>(c, block, p, q, Unscaled{});
        },
        [&](const Block<L>& block, double* p, double* q) { InverseRealColumns<L, Kernel>(c, block, p, q); });
}

// The butterflies' results put back in element order, so element u is the one a store of the
// forward pass would write to row u. The permutation is its own inverse: swapping pairs does it.
template <int L> void BitReverseLanes(const Context& c, double* p, double* q) {
    // Whole elements through a copy: swapped lane by lane, they moved one double at a time.
    const auto swapElements = [](double* a, double* b) {
        double kept[L];
        std::memcpy(kept, a, sizeof kept);
        std::memcpy(a, b, sizeof kept);
        std::memcpy(b, kept, sizeof kept);
    };
    for (int i = 1; i <= c.n - 2; ++i) {
        const int r = c.reversed[i];
        if (i >= r) continue;
        swapElements(p + At<L>(i, 0), p + At<L>(r, 0));
        swapElements(q + At<L>(i, 0), q + At<L>(r, 0));
    }
}

// What the inverse pass reads back from the plane for a forward result x: the forward store
// (scaled, rounded to float), multiplied by its factor as the kernel stage does and rounded again.
inline double Filtered(double x, double s, double factor) {
    const float stored = float(x * s);
    return double(float(stored * factor));
}

// The factors of a block's rows for the valid lanes; the others repeat the last valid one,
// so they stay the same data as their column.
template <int L> struct RowFactors {
    // Rows asked for together: one call for many rows costs less than a call for each.
    static constexpr int rowsAtOnce = 16;
    int32_t columns[L];
    double rows[rowsAtOnce][L];
    int firstRow = 0, rowCount = 0; // the rows held
    double upper[L], lower[L];      // rows b and -b, for a kernel that reads the sign
    int valid;

    explicit RowFactors(const Block<L>& block) : valid(block.valid) {
        for (int l = 0; l < L; ++l) columns[l] = block.index[l];
    }
    // Row b of 0..h; those after it up to h come with it, unless the kernel reads the sign
    // (its rows 1..h-1 come from AtBoth).
    const double* At(const SpectrumFactors& factors, int32_t b, int32_t h) {
        if (b < firstRow || b >= firstRow + rowCount) {
            firstRow = b;
            rowCount = factors.readsSign ? 1 : std::min(rowsAtOnce, h + 1 - b);
            factors.Rows(columns, valid, b, rowCount, L, &rows[0][0]);
            for (int r = 0; r < rowCount; ++r) RepeatLastValid(rows[r]);
        }
        return rows[b - firstRow];
    }
    // upper for row b and lower for row -b.
    void AtBoth(const SpectrumFactors& factors, int32_t b) {
        factors.RowPair(columns, valid, b, upper, lower);
        RepeatLastValid(upper);
        RepeatLastValid(lower);
    }

private:
    void RepeatLastValid(double* values) const {
        if constexpr (L > 1) // one lane has nothing to copy; GCC's bounds check cannot tell
            for (int l = std::max(valid, 1); l < L; ++l) values[l] = values[l - 1];
    }
};

// Filtered on four lanes at a time where the block has them: the same roundings, as the
// compiler would not pair the lanes up itself.
template <int L> void FilterElement(double* p, double* q, int u, double s, const double* k) {
    if constexpr (L % 4 == 0) {
        for (int l = 0; l < L; l += 4) {
            row_quads::FilterQuad(p + At<L>(u, l), s, k + l);
            row_quads::FilterQuad(q + At<L>(u, l), s, k + l);
        }
    } else {
        for (int l = 0; l < L; ++l) {
            p[At<L>(u, l)] = Filtered(p[At<L>(u, l)], s, k[l]);
            q[At<L>(u, l)] = Filtered(q[At<L>(u, l)], s, k[l]);
        }
    }
}

// Forward transform, kernel and inverse transform of one block in the work vectors: the
// forward results put in element order, then filter(row factors) on them.
template <int L, class Kernel, class Filter>
void FilteredBlock(const Context& forward, const Context& inverse, const Block<L>& block, double* p, double* q,
                   Filter filter) {
    Kernel::Run(forward, p, q);
    BitReverseLanes<L>(forward, p, q);
    RowFactors<L> row(block);
    filter(row);
    Kernel::Run(inverse, p, q);
}

// Complex columns: rows u and n - u share their factors unless the kernel reads the sign.
template <int L, class Kernel>
void FilteredComplexColumns(const Context& forward, const Context& inverse, const SpectrumFactors& factors,
                            const Block<L>& block, double* p, double* q) {
    const int n = forward.n, h = forward.h;
    GatherComplexColumns(forward, block, p, q);
    FilteredBlock<L, Kernel>(forward, inverse, block, p, q, [&](RowFactors<L>& row) {
        for (int u = 0; u <= h; ++u) {
            if (factors.readsSign && u != 0 && u != h) {
                row.AtBoth(factors, u);
                FilterElement<L>(p, q, u, forward.s, row.upper);
                FilterElement<L>(p, q, n - u, forward.s, row.lower);
                continue;
            }
            const double* k = row.At(factors, u, h);
            FilterElement<L>(p, q, u, forward.s, k);
            if (u == 0 || u == h) continue;
            FilterElement<L>(p, q, n - u, forward.s, k);
        }
    });
    ScatterComplexColumns(inverse, block, p, q, Unscaled{});
}

// Columns 0 and h: rows u and n - u hold the real and imaginary parts of frequency u, and the
// inverse reads them as a conjugate-symmetric vector.
template <int L, class Kernel>
void FilteredRealColumns(const Context& forward, const Context& inverse, const SpectrumFactors& factors,
                         const Block<L>& block, double* p, double* q) {
    const int n = forward.n, h = forward.h;
    GatherRealColumns(forward, block, p, q);
    FilteredBlock<L, Kernel>(forward, inverse, block, p, q, [&](RowFactors<L>& row) {
        for (int u = 0; u <= h; ++u) {
            const double* k = row.At(factors, u, h);
            const bool paired = u >= 1 && u <= h - 1;
            for (int l = 0; l < L; ++l) {
                const double real = Filtered(p[At<L>(u, l)], forward.s, k[l]);
                const double imaginary = paired ? Filtered(q[At<L>(u, l)], forward.s, k[l]) : 0.0;
                p[At<L>(u, l)] = real;
                q[At<L>(u, l)] = imaginary;
                if (!paired) continue;
                p[At<L>(n - u, l)] = real;
                q[At<L>(n - u, l)] = -imaginary;
            }
        }
    });
    ScatterRealColumns(inverse, block, p);
}

template <int L, class Kernel>
void FilteredColumnPasses(const Context& forward, const Context& inverse, const SpectrumFactors& factors) {
    ColumnPasses<L>(
        forward,
        [&](const Block<L>& block, double* p, double* q) {
            FilteredComplexColumns<L, Kernel>(forward, inverse, factors, block, p, q);
        },
        [&](const Block<L>& block, double* p, double* q) {
            FilteredRealColumns<L, Kernel>(forward, inverse, factors, block, p, q);
        });
}

template <int L, class Kernel> constexpr ColumnPassSet MakeColumnPassSet() {
    return {&ForwardColumnPasses<L, Kernel>, &InverseColumnPasses<L, Kernel>, &FilteredColumnPasses<L, Kernel>};
}

// Rows in LR lanes with RowKernel, columns in LC lanes with ColumnKernel, and on a lone worker
// in LL lanes with LoneKernel.
template <int LR, class RowKernel, int LC, class ColumnKernel, int LL = LC, class LoneKernel = ColumnKernel>
constexpr PassSet MakePassSet() {
    return {&ForwardRowPass<LR, RowKernel>, &InverseRowPass<LR, RowKernel>, MakeColumnPassSet<LC, ColumnKernel>(),
            MakeColumnPassSet<LL, LoneKernel>(), {LR, &InverseRowBlock<LR, RowKernel>}};
}

} // namespace
