#include "engine/effect.h"

#include <optional>
#include <string>

#include "transform/fft.h"
#include "transform/kernel_stage.h"

void ForwardTransform(float* plane, int n, ProgressReporter& reporter, const RowMaker* rows) {
    const AnnouncedStep step(reporter, ProgressTextOf(ProgressText::forwardTransform));
    ForwardFft2D(plane, n, rows);
}

void InverseTransform(float* plane, int n, ProgressReporter& reporter) {
    const AnnouncedStep step(reporter, ProgressTextOf(ProgressText::inverseTransform));
    InverseFft2D(plane, n);
}

double DirectedKernel(const KernelChoice& choice, int32_t a, int32_t b, double theta, double s) {
    const double v = EffectKernel(choice, a, b, theta, s);
    return choice.forward ? v : InverseFactor(v);
}

void ApplyKernelStage(float* plane, int n, const KernelChoice& choice, ProgressReporter& reporter) {
    const AnnouncedStep step(reporter, KernelProgressText(EffectName(choice.kind)).c_str());
    MultiplySpectrumByKernel(plane, n, choice);
}

namespace {

// The effect up to the inverse transform. True where the column passes applied the kernel
// and ran the inverse columns too, so only the inverse row pass is left.
bool EffectBeforeInverse(float* plane, int n, const KernelChoice& choice, ProgressReporter& reporter,
                         const RowMaker* rows) {
    const std::optional<SpectrumFactors> factors = ColumnPassFactors(choice, n);
    if (!factors) {
        ForwardTransform(plane, n, reporter, rows);
        ApplyKernelStage(plane, n, choice, reporter);
        return false;
    }
    // The kernel applied to each column block between its two transforms: the same steps
    // and bits, without storing the spectrum and reading it back twice.
    {
        const AnnouncedStep step(reporter, ProgressTextOf(ProgressText::forwardTransform));
        ForwardRowsFft2D(plane, n, rows);
    }
    const AnnouncedStep step(reporter, KernelProgressText(EffectName(choice.kind)).c_str());
    FilteredColumnsFft2D(plane, n, *factors);
    return true;
}

} // namespace

bool ApplyEffect(Picture& picture, int32_t kind, bool forward, RandomGenerator& random,
                 ProgressReporter& reporter, const RowMaker* rows) {
    if (!picture.Loaded()) return false;
    const int n = picture.workSize;
    const bool fused =
        EffectBeforeInverse(picture.workPlane, n, KernelChoice{kind, forward, n, &random}, reporter, rows);
    const AnnouncedStep step(reporter, ProgressTextOf(ProgressText::inverseTransform));
    (fused ? InverseRowsFft2D : InverseFft2D)(picture.workPlane, n);
    return true;
}

std::unique_ptr<InverseRowsLeft> ApplyEffectWithRowsLeft(Picture& picture, int32_t kind, bool forward,
                                                         RandomGenerator& random, ProgressReporter& reporter,
                                                         const RowMaker* rows) {
    if (!picture.Loaded()) return nullptr;
    const int n = picture.workSize;
    const bool fused =
        EffectBeforeInverse(picture.workPlane, n, KernelChoice{kind, forward, n, &random}, reporter, rows);
    // Announced as the whole inverse transform; its row pass is the caller's.
    const AnnouncedStep step(reporter, ProgressTextOf(ProgressText::inverseTransform));
    return InverseFft2DWithRowsLeft(picture.workPlane, n, fused);
}
