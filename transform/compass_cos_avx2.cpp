// Compass cosines four at a time in AVX2 and FMA. Called only where the processor has both.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "transform/compass_cos_table.h"
#include "core/parallel.h"

#pragma GCC push_options
#pragma GCC target("avx2,fma")
#include <immintrin.h>

#include "transform/fast_trig_avx2.h"
#include "transform/cos_sin_two_doubles.h"

namespace {

constexpr size_t directionCount = kernel_terms::compassDirections.size();
// Blocks of the row small enough to stay in the first-level cache through every direction.
constexpr int block = 512;

// The row part of a direction's arguments, bFactor * row * sin phi, and the cos and sin of
// it times the scale, in every lane.
struct RowPart {
    __m256d b, cosHi, cosLo, sinHi, sinLo;
};

// cos and sin of scale * part, the product taken exactly.
CosSinTwoDoubles CosSinOfScaled(double scale, double part, const CosTableEntry* table) {
    const double_double::Number product = double_double::TwoProduct(scale, part);
    return CosSinOf(product.hi, product.lo, table);
}

RowPart RowPartOf(const kernel_terms::CompassTerm& term, int32_t row, size_t k, const CosTableEntry* table) {
    const double b = term.bFactor * row * kernel_terms::compassDirections[k].sine;
    const CosSinTwoDoubles r = CosSinOfScaled(term.scale, b, table);
    return {_mm256_set1_pd(b), _mm256_set1_pd(r.cosHi), _mm256_set1_pd(r.cosLo), _mm256_set1_pd(r.sinHi),
            _mm256_set1_pd(r.sinLo)};
}

// The cosines of direction k for the columns first + 1..first + length (a multiple of four)
// into terms. With A and B the column and row parts, the argument x = scale (A + B) rounded;
// alpha = scale A and beta = scale B exactly (two doubles each) and x = alpha + beta - e,
// e what the two roundings took off, below an ulp of x. Then
//   cos x = cos(alpha + beta) + e sin(alpha + beta) - e^2/2 cos(alpha + beta)
// to far below 2^-90, with cos(alpha + beta) = cos alpha cos beta - sin alpha sin beta
// summed exactly in its leading terms. Lanes it is not sure of are redone with the library
// after the pass, so that the pass has no branch.
void DirectionTerms(const kernel_terms::CompassTerm& term, const CompassColumnGroup* groups, const RowPart& row,
                    int32_t rowIndex, size_t k, int first, int length, double* terms) {
    const __m256d scale = _mm256_set1_pd(term.scale);
    const __m256d cosine = _mm256_set1_pd(kernel_terms::compassDirections[k].cosine);
    const double step = term.aFactor;
    const double a0 = step * (first + 1);
    __m256d a = _mm256_setr_pd(a0, a0 + step, a0 + 2 * step, a0 + 3 * step);
    const __m256d aStep = _mm256_set1_pd(4 * step);
    uint8_t kept[block / 4];
    for (int i = 0; i < length; i += 4) {
        const CompassColumnGroup& g = groups[(first + i) / 4];
        const __m256d column = _mm256_mul_pd(a, cosine);
        const __m256d sum = _mm256_add_pd(column, row.b);
        const __m256d x = _mm256_mul_pd(scale, sum);
        const __m256d back = _mm256_sub_pd(sum, column);
        const __m256d sumError =
            _mm256_add_pd(_mm256_sub_pd(column, _mm256_sub_pd(sum, back)), _mm256_sub_pd(row.b, back));
        const __m256d e = _mm256_fmadd_pd(scale, sumError, _mm256_fmsub_pd(scale, sum, x));

        const __m256d ca = _mm256_load_pd(g.cosHi), caLow = _mm256_load_pd(g.cosLo);
        const __m256d sa = _mm256_load_pd(g.sinHi), saLow = _mm256_load_pd(g.sinLo);
        const __m256d p = _mm256_mul_pd(ca, row.cosHi);
        const __m256d pLow = _mm256_fmsub_pd(ca, row.cosHi, p);
        const __m256d q = _mm256_mul_pd(sa, row.sinHi);
        const __m256d qLow = _mm256_fmsub_pd(sa, row.sinHi, q);
        const __m256d h = _mm256_sub_pd(p, q);
        const __m256d hBack = _mm256_sub_pd(h, p);
        const __m256d hError = _mm256_sub_pd(_mm256_sub_pd(p, _mm256_sub_pd(h, hBack)), _mm256_add_pd(q, hBack));
        const __m256d cross = _mm256_sub_pd(_mm256_fmadd_pd(ca, row.cosLo, _mm256_mul_pd(caLow, row.cosHi)),
                                            _mm256_fmadd_pd(sa, row.sinLo, _mm256_mul_pd(saLow, row.sinHi)));
        const __m256d sine = _mm256_fmadd_pd(sa, row.cosHi, _mm256_mul_pd(ca, row.sinHi));
        const __m256d halfESquared = _mm256_mul_pd(_mm256_set1_pd(0.5), _mm256_mul_pd(e, e));
        __m256d rest = _mm256_add_pd(_mm256_add_pd(hError, _mm256_sub_pd(pLow, qLow)), cross);
        rest = _mm256_fmadd_pd(e, sine, rest);
        rest = _mm256_fnmadd_pd(halfESquared, h, rest);
        const __m256d f = _mm256_add_pd(h, rest);
        _mm256_store_pd(terms + i, f);
        kept[i / 4] = uint8_t(KeptTrigLanes(h, rest, f, x)); // x >= 0: b >= 0 and the directions' sines too
        a = _mm256_add_pd(a, aStep);
    }
    // Listed first without a branch, so that the calls follow each other unbroken.
    int unsure[block];
    int unsureCount = 0;
    for (int v = 0; v < length / 4; ++v)
        for (int l = 0; l < 4; ++l) {
            unsure[unsureCount] = 4 * v + l;
            unsureCount += ~kept[v] >> l & 1;
        }
    for (int j = 0; j < unsureCount; ++j) {
        const int i = unsure[j];
        terms[i] = std::cos(CompassArgument(term, first + i + 1, rowIndex, k));
    }
}

// use(first, length, terms) after each direction's pass over a block: every direction after
// the first, or only onlyDirection where that is not 0.
template <class Use>
void OnBlocks(const kernel_terms::CompassTerm& term, const CompassColumns& columns, int32_t row, int count,
              size_t onlyDirection, Use use) {
    const CosTableEntry* table = CosSinTable();
    RowPart rows[directionCount];
    for (size_t k = 1; k < directionCount; ++k)
        if (onlyDirection == 0 || k == onlyDirection) rows[k] = RowPartOf(term, row, k, table);
    const int vectorCount = count - count % 4;
    const size_t groupCount = size_t(vectorCount / 4);
    alignas(32) double terms[block];
    for (int first = 0; first < vectorCount; first += block) {
        const int length = std::min(block, vectorCount - first);
        for (size_t k = 1; k < directionCount; ++k) {
            if (onlyDirection != 0 && k != onlyDirection) continue;
            DirectionTerms(term, columns.data() + (k - 1) * groupCount, rows[k], row, k, first, length, terms);
            use(first, length, terms);
        }
    }
}

} // namespace

CompassColumns CompassColumnsAvx2(const kernel_terms::CompassTerm& term, int count) {
    const CosTableEntry* table = CosSinTable();
    const int groupCount = count / 4;
    CompassColumns columns(size_t(groupCount) * (directionCount - 1));
    ParallelFor(groupCount, [&](int begin, int end) {
        for (size_t k = 1; k < directionCount; ++k)
            for (int g = begin; g < end; ++g)
                for (int l = 0; l < 4; ++l) {
                    const int32_t a = term.aFactor * (4 * g + l + 1);
                    const CosSinTwoDoubles r =
                        CosSinOfScaled(term.scale, a * kernel_terms::compassDirections[k].cosine, table);
                    CompassColumnGroup& group = columns[(k - 1) * size_t(groupCount) + size_t(g)];
                    group.cosHi[l] = r.cosHi, group.cosLo[l] = r.cosLo;
                    group.sinHi[l] = r.sinHi, group.sinLo[l] = r.sinLo;
                }
    });
    return columns;
}

void AddCompassDirectionsAvx2(const kernel_terms::CompassTerm& term, const CompassColumns& columns, int32_t row,
                              int count, double* sums) {
    OnBlocks(term, columns, row, count, 0, [sums](int first, int length, const double* terms) {
        for (int i = 0; i < length; i += 4)
            _mm256_storeu_pd(sums + first + i,
                             _mm256_add_pd(_mm256_loadu_pd(sums + first + i), _mm256_load_pd(terms + i)));
    });
    AddCompassDirectionsLibrary(term, row, count - count % 4, count, sums);
}

void CompassDirectionCosinesAvx2(const kernel_terms::CompassTerm& term, const CompassColumns& columns, int32_t row,
                                 size_t direction, int count, double* out) {
    OnBlocks(term, columns, row, count, direction, [out](int first, int length, const double* terms) {
        std::copy(terms, terms + length, out + first);
    });
    for (int i = count - count % 4; i < count; ++i) out[i] = std::cos(CompassArgument(term, i + 1, row, direction));
}

void CompassCosinesAvx2(const double* x, double* out, int count) {
    const CosTableEntry* table = CosSinTable();
    OnArrays(x, out, count, [table](__m256d lanes) { return Cos(lanes, table); }, libraryCos);
}
#pragma GCC pop_options
