#pragma once
// The effect operation on a picture's plane: forward FFT, kernel stage, inverse FFT.
#include <cstdint>
#include <memory>

#include "core/progress_reporter.h"
#include "image/picture.h"
#include "transform/effect_kernels.h"
#include "transform/inverse_rows_left.h"
#include "transform/row_maker.h"

// The two transforms of a plane, each announced by its own progress text.
// With rows, the forward transform's row pass has them make the plane a block at a time.
void ForwardTransform(float* plane, int n, ProgressReporter& reporter, const RowMaker* rows = nullptr);
void InverseTransform(float* plane, int n, ProgressReporter& reporter);

// Multiplies every element of the packed spectrum once by DirectedKernel of the choice,
// under a progress text naming the effect.
void ApplyKernelStage(float* plane, int n, const KernelChoice& choice, ProgressReporter& reporter);

// The whole effect of kind and direction on the picture's plane, drawing from random.
// False (nothing touched) when the picture has no target, and false when the reporter asked to
// stop between its stages (the plane then is neither the old one nor the new). With rows, the
// plane is made by them as the forward transform's row pass reaches each block (see
// image/brightness.h).
bool ApplyEffect(Picture& picture, int32_t kind, bool forward, RandomGenerator& random,
                 ProgressReporter& reporter, const RowMaker* rows = nullptr);

// ApplyEffect with the inverse transform's row pass left to the rows returned, for a caller
// that reads the plane once, in its own order. Null without a target or when stopped.
std::unique_ptr<InverseRowsLeft> ApplyEffectWithRowsLeft(Picture& picture, int32_t kind, bool forward,
                                                         RandomGenerator& random, ProgressReporter& reporter,
                                                         const RowMaker* rows = nullptr);

// The kernel, or its reciprocal (1e21 for zero or NaN) in the inverse direction.
double DirectedKernel(const KernelChoice& choice, int32_t a, int32_t b, double theta, double s);
