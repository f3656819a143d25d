#include <algorithm>

#include "window/seam_reporter.h"
#include "window/user_interface.h"
#include "image/loading.h"
#include "window/workspace.h"
#include "engine/view_geometry.h"
#include "window/window_steps.h"

namespace {

// Decides N from the header, through the resize dialog after a right click. 0 when no size
// was chosen.
int32_t ChooseSizeFor(const PictureHeader& info) {
    if (workspace.rightButtonCommand == 1) return AskWorkSize(info.width, info.height).value_or(0);
    return ChooseWorkSize(std::max(info.width, info.height));
}

} // namespace

int LoadTargetImage(const char* path) {
    StopLiveView();
    ProgressReporter& reporter = SeamReporter();
    PictureInput input;
    if (!OpenPictureInput(path, input, reporter)) return 0;
    const int32_t n = ChooseSizeFor(input.header);
    if (!n) return 0;
    if (!PrepareTarget(workspace.picture, input.header, n, path, reporter)) return 0;
    return ReadTargetPixels(input, path, workspace.picture, reporter).ok();
}

int LoadBackgroundImage(const char* path) {
    if (!TargetLoaded()) {
        DefaultBeep();
        return 0;
    }
    StopLiveView();
    ProgressReporter& reporter = SeamReporter();
    PictureInput input;
    if (!OpenPictureInput(path, input, reporter)) return 0;
    if (!PrepareBackground(workspace.picture, path, reporter)) return 0;
    return ReadBackgroundPixels(input, path, workspace.picture, reporter).ok();
}

int LoadTargetAndShow(const char* path) {
    if (!LoadTargetImage(path) || !BuildBrightnessPlane()) {
        RenderAndShowPicture();
        return 0;
    }
    workspace.view.zoomExponent = 0;
    workspace.shiftX = 0;
    workspace.shiftY = 0;
    CentreView(workspace.view, workspace.picture.workSize);
    RenderAndShowPicture();
    return 1;
}

int LoadBackgroundAndShow(const char* path) {
    if (!TargetLoaded()) {
        DefaultBeep();
        return 0;
    }
    const int loaded = LoadBackgroundImage(path);
    RenderAndShowPicture();
    return loaded ? 1 : 0;
}
