/*
 * Applies the selected effect to a spectrum, showing progress meanwhile, and supplies single
 * kernel values for the current direction. Both functions take that direction from the shared
 * workspace, so it must be set beforehand.
 */
#include <string>

#include "app/settings.h"
#include "app/user_interface.h"
#include "image/workspace.h"
#include "transform/effect.h"
#include "transform/effect_kernels.h"
#include "transform/kernel_stage.h"

double DirectedKernel(int32_t a, int32_t b, double theta, double s) {
    const double v = EffectKernel(a, b, theta, s);
    // A nonzero direction uses the kernel value as it is; zero passes it through InverseFactor.
    return workspace.transformDirection ? v : InverseFactor(v);
}

void ApplyEffectKernel(float* plane, int n) {
    ShowWaitCursor();
    // The name is program text, not a path: it is put into the format here.
    const std::string progress = std::string(EffectName(settings.selectedEffect)) + "を演算中";
    ProgressLine(progress.c_str());
    MultiplySpectrumByKernel(plane, n, settings.selectedEffect, workspace.transformDirection != 0,
                             workspace.workSize);
    ShowArrowCursor();
    SetStatusText(doneText);
}
