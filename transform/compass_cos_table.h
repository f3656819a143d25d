#pragma once
// What the fast compass cosines share between the portable and the AVX2 sources.
#include <cstdint>

#include "transform/kernel_formulas.h"
#include "transform/trig_table.h"

// AddCompassDirections for the elements first..end-1 with std::cos.
void AddCompassDirectionsLibrary(const kernel_terms::CompassTerm& term, int32_t row, int first, int end,
                                 double* sums);

// The AVX2 and FMA path; only called where the processor has both.
void AddCompassDirectionsAvx2(const kernel_terms::CompassTerm& term, int32_t row, int count,
                              double* sums);
void CompassCosinesAvx2(const double* x, double* out, int count);
