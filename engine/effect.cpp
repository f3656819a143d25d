#include "engine/effect.h"

#include <optional>
#include <string>
#include <utility>

#include "transform/fft.h"
#include "transform/kernel_stage.h"

namespace {

// The forward transform, or with rowsOnly its row pass, as one announced step.
void Forward(const FftPlan& plan, float* plane, ProgressReporter& reporter, const RowMaker* rows, bool rowsOnly) {
    const AnnouncedStep step(reporter, {ProgressText::forwardTransform});
    (rowsOnly ? ForwardRowsFft2D : ForwardFft2D)(plan, plane, rows);
}

// The inverse transform, or with rowsOnly its row pass, as one announced step.
void Inverse(const FftPlan& plan, float* plane, ProgressReporter& reporter, bool rowsOnly) {
    const AnnouncedStep step(reporter, {ProgressText::inverseTransform});
    (rowsOnly ? InverseRowsFft2D : InverseFft2D)(plan, plane);
}

} // namespace

void ForwardTransform(float* plane, int n, ProgressReporter& reporter, const RowMaker* rows) {
    Forward(MakeFftPlan(n), plane, reporter, rows, false);
}

void InverseTransform(float* plane, int n, ProgressReporter& reporter) {
    Inverse(MakeFftPlan(n), plane, reporter, false);
}

double DirectedKernel(const KernelChoice& choice, int32_t a, int32_t b, double theta, double s) {
    const double v = EffectKernel(choice, a, b, theta, s);
    return choice.forward ? v : InverseFactor(v);
}

void ApplyKernelStage(float* plane, int n, const KernelChoice& choice, ProgressReporter& reporter) {
    const AnnouncedStep step(reporter, {ProgressText::kernel, nullptr, choice.kind});
    MultiplySpectrumByKernel(plane, n, choice);
}

namespace {

// How far the effect got before its inverse transform.
enum class BeforeInverse {
    spectrumFiltered, // the kernel stage has run: the whole inverse transform is left
    rowsLeft,         // the column passes applied the kernel and ran the inverse columns too
    stopped,          // the reporter asked to stop
};

BeforeInverse EffectBeforeInverse(const FftPlan& plan, float* plane, const KernelChoice& choice,
                                  ProgressReporter& reporter, const RowMaker* rows) {
    const std::optional<SpectrumFactors> factors = ColumnPassFactors(choice, plan.n);
    Forward(plan, plane, reporter, rows, factors.has_value());
    if (reporter.StopRequested()) return BeforeInverse::stopped;
    if (!factors) {
        ApplyKernelStage(plane, plan.n, choice, reporter);
    } else {
        // The kernel applied to each column block between its two transforms: the same steps
        // and bits, without storing the spectrum and reading it back twice.
        const AnnouncedStep step(reporter, {ProgressText::kernel, nullptr, choice.kind});
        FilteredColumnsFft2D(plan, plane, *factors);
    }
    if (reporter.StopRequested()) return BeforeInverse::stopped;
    return factors ? BeforeInverse::rowsLeft : BeforeInverse::spectrumFiltered;
}

} // namespace

bool ApplyEffect(Picture& picture, int32_t kind, bool forward, RandomGenerator& random,
                 ProgressReporter& reporter, const RowMaker* rows) {
    if (!picture.Loaded()) return false;
    const int n = picture.workSize;
    const FftPlan plan = MakeFftPlan(n);
    const BeforeInverse reached =
        EffectBeforeInverse(plan, picture.workPlane, KernelChoice{kind, forward, n, &random}, reporter, rows);
    if (reached == BeforeInverse::stopped) return false;
    Inverse(plan, picture.workPlane, reporter, reached == BeforeInverse::rowsLeft);
    return true;
}

std::unique_ptr<InverseRowsLeft> ApplyEffectWithRowsLeft(Picture& picture, int32_t kind, bool forward,
                                                         RandomGenerator& random, ProgressReporter& reporter,
                                                         const RowMaker* rows) {
    if (!picture.Loaded()) return nullptr;
    const int n = picture.workSize;
    FftPlan plan = MakeFftPlan(n);
    const BeforeInverse reached =
        EffectBeforeInverse(plan, picture.workPlane, KernelChoice{kind, forward, n, &random}, reporter, rows);
    if (reached == BeforeInverse::stopped) return nullptr;
    // Announced as the whole inverse transform; its row pass is the caller's.
    const AnnouncedStep step(reporter, {ProgressText::inverseTransform});
    return InverseFft2DWithRowsLeft(std::move(plan), picture.workPlane, reached == BeforeInverse::rowsLeft);
}
