#pragma once
// The cosines of the compass kinds (24..27), with the bits of the library's cos.
//
// The fast path evaluates cos to well beyond double precision and rounds it itself; where
// that rounding is too close to call (within 1/64 of an ulp of a halfway point, where the
// library may round the other way) it asks std::cos. It is used
// only on a platform whose library has been checked against it: tests/compass_cos_test.cpp
// compares it with std::cos on every argument the compass kinds can pass, and a spot check of
// the same arguments at first use turns it off where the library rounds differently.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "transform/kernel_formulas.h"

// The four sums of the compass kinds (kinds 25 and 26 share one).
constexpr kernel_terms::CompassTerm everyCompassTerm[] = {
    CompassTermsOf(24).first, CompassTermsOf(25).first, CompassTermsOf(27).first, CompassTermsOf(27).second};

enum class CompassCosPath {
    library, // std::cos for every term
    avx2,    // four at a time in AVX2 and FMA
};

// avx2: the processor has AVX2 and FMA, the library is the one the check covers and the
// spot check passed.
bool CompassCosPathAvailable(CompassCosPath path);
// The fastest available path; SelectCompassCosPath overrides it (tests and benchmarks).
CompassCosPath SelectedCompassCosPath();
void SelectCompassCosPath(CompassCosPath path);

// For the AVX2 path, the cos and sin of the column parts of a term's arguments, each as two
// doubles: scale * (aFactor * a * cos phi) for a = 1..count (in groups of four) and each
// direction phi after the first. An argument is rounded from its column part plus its row
// part, so its cosine follows from theirs by the angle-sum formula, corrected by that
// rounding: half the operations of a cosine from scratch, and no table look-up.
struct alignas(32) CompassColumnGroup {
    double cosHi[4], cosLo[4], sinHi[4], sinLo[4];
};
using CompassColumns = std::vector<CompassColumnGroup>;
// Empty on the library path.
CompassColumns CompassColumnsOf(CompassCosPath path, const kernel_terms::CompassTerm& term, int count);

// sums[i] += cos(scale * (a * cos phi + b * sin phi)) over the compass directions phi after
// the first (whose term depends on a only), in their order, with a = aFactor * (i + 1) and
// b = bFactor * row: the terms of CompassSum(term, i + 1, row) after the first.
// The path is passed in, read once before the workers start; columns are the term's.
void AddCompassDirections(CompassCosPath path, const kernel_terms::CompassTerm& term,
                          const CompassColumns& columns, int32_t row, int count, double* sums);

// The cosines AddCompassDirections adds for one direction (1..9): out[i] for a = i + 1.
void CompassDirectionCosines(CompassCosPath path, const kernel_terms::CompassTerm& term,
                             const CompassColumns& columns, int32_t row, size_t direction, int count,
                             double* out);
