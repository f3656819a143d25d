#include "tests/support/recording_ui.h"
#include "fuzz/fuzz_setup.h"
#include "window/window_settings.h"
#include "window/workspace.h"
#include "core/parallel.h"

void ResetForInput() {
    SetWorkerCount(1);
    ResetWorkspace();
    ResetSettings();
    ResetHeadlessUi();
}

void LoadBlackPicture(int32_t n) {
    workspace.picture.workSize = workspace.picture.sourceWidth = workspace.picture.sourceHeight = n;
    workspace.picture.workPlane = static_cast<float*>(AllocateZeroed(PlaneBytes(n)));
    workspace.picture.targetPixels = static_cast<uint8_t*>(AllocateZeroed(ColourBufferBytes(n)));
    workspace.picture.renderedPixels = static_cast<uint8_t*>(AllocateZeroed(RenderStride(n) * size_t(n)));
}
