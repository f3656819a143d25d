/*
 * Runs an effect in place on a picture's work plane: the plane becomes a spectrum, is multiplied
 * by the kernel and is transformed back. ApplyEffect fixes that order, since the kernel stage
 * expects a spectrum. One reporter passes through all three steps.
 */
#include "transform/effect.h"

#include <string>

#include "app/user_interface.h"
#include "transform/fft.h"
#include "transform/kernel_stage.h"

void ForwardTransform(float* plane, int n, ProgressReporter& reporter) {
    const SeamCallsTo route(reporter);
    ForwardFft2D(plane, n);
}

void InverseTransform(float* plane, int n, ProgressReporter& reporter) {
    const SeamCallsTo route(reporter);
    InverseFft2D(plane, n);
}

double DirectedKernel(const KernelChoice& choice, int32_t a, int32_t b, double theta, double s) {
    const double v = EffectKernel(choice, a, b, theta, s);
    return choice.forward ? v : InverseFactor(v);
}

void ApplyKernelStage(float* plane, int n, const KernelChoice& choice, ProgressReporter& reporter) {
    // The name is program text, not a path: it is put into the format here.
    const std::string progress = std::string(EffectName(choice.kind)) + "を演算中";
    // Given only a character pointer into progress, which is declared first and so outlives the
    // step.
    const AnnouncedStep step(reporter, progress.c_str());
    MultiplySpectrumByKernel(plane, n, choice);
}

bool ApplyEffect(Picture& picture, int32_t kind, bool forward, RandomGenerator& random,
                 ProgressReporter& reporter) {
    // Tested before workSize and workPlane are read, so nothing is touched without a picture.
    if (!picture.Loaded()) return false;
    const int n = picture.workSize;
    ForwardTransform(picture.workPlane, n, reporter);
    ApplyKernelStage(picture.workPlane, n, KernelChoice{kind, forward, n, &random}, reporter);
    InverseTransform(picture.workPlane, n, reporter);
    return true;
}
