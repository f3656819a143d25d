#pragma once
// What the fast compass cosines share between the portable and the AVX2 sources.
#include <cstddef>
#include <cstdint>

#include "transform/compass_cos.h"
#include "transform/kernel_formulas.h"

// The argument of a term at column a, row b and direction k, as the formula rounds it.
inline double CompassArgument(const kernel_terms::CompassTerm& term, int32_t a, int32_t b, size_t k) {
    const kernel_terms::CompassDirection& d = kernel_terms::compassDirections[k];
    return term.scale * (term.aFactor * a * d.cosine + term.bFactor * b * d.sine);
}

// AddCompassDirections for the elements first..end-1 with std::cos.
void AddCompassDirectionsLibrary(const kernel_terms::CompassTerm& term, int32_t row, int first, int end,
                                 double* sums);

// The AVX2 and FMA path; only called where the processor has both.
CompassColumns CompassColumnsAvx2(const kernel_terms::CompassTerm& term, int count);
void AddCompassDirectionsAvx2(const kernel_terms::CompassTerm& term, const CompassColumns& columns, int32_t row,
                              int count, double* sums);
void CompassDirectionCosinesAvx2(const kernel_terms::CompassTerm& term, const CompassColumns& columns, int32_t row,
                                 size_t direction, int count, double* out);
void CompassCosinesAvx2(const double* x, double* out, int count);
