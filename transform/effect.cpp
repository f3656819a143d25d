#include "transform/effect.h"

#include "image/workspace.h"
#include "transform/fft.h"

int ApplyEffect() {
    if (!TargetLoaded()) return 0;
    ForwardFft2D(workspace.workPlane, workspace.workSize);
    ApplyEffectKernel(workspace.workPlane, workspace.workSize);
    InverseFft2D(workspace.workPlane, workspace.workSize);
    return 1;
}
