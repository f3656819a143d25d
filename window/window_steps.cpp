#include "window/window_steps.h"

#include "window/window_texts.h"
#include "window/window_language.h"
#include "window/seam_reporter.h"
#include "window/window_settings.h"
#include "window/user_interface.h"
#include "image/picture_writer.h"
#include "image/brightness.h"
#include "core/file_exists.h"
#include "image/render.h"
#include "window/workspace.h"
#include "engine/view_geometry.h"
#include "engine/effect.h"

namespace {

// The step the user asked for, or false when the zoom dialog was cancelled.
bool ChooseZoomStep(int direction, int& step) {
    if (workspace.rightButtonCommand != 1) {
        step = direction;
        return true;
    }
    const std::optional<ZoomChoice> chosen = AskZoom({direction, settings.strictReduction});
    if (!chosen) return false;
    settings.strictReduction = chosen->strictReduction;
    step = chosen->step;
    if (step == 0) step = -workspace.view.zoomExponent;
    return true;
}

void SetScrollBar(ViewScrollBar bar, const ScrollBarSetting& setting) {
    SetViewScrollBar(bar, setting.page, setting.position, setting.enabled);
}

} // namespace

int BuildBrightnessPlane() {
    StopLiveView();
    return BuildBrightnessPlane(workspace.picture, SeamReporter());
}

KernelChoice WindowKernel() {
    return KernelChoice{settings.selectedEffect, workspace.transformDirection != 0, workspace.picture.workSize,
                        &windowRandom};
}

int ApplyEffect() {
    StopLiveView();
    const KernelChoice kernel = WindowKernel();
    return ApplyEffect(workspace.picture, kernel.kind, kernel.forward, windowRandom, SeamReporter());
}

void ApplyEffectKernel(float* plane, int n) {
    StopLiveView();
    ApplyKernelStage(plane, n, WindowKernel(), SeamReporter());
}

RenderValues WindowRenderValues() {
    return RenderValues{workspace.renderParams, settings.additiveComposite != 0, workspace.shiftX,
                        workspace.shiftY};
}

int RenderComposite() {
    // A live view finishing later would cover this render's.
    StopLiveView();
    return RenderComposite(workspace.picture, WindowRenderValues(), SeamReporter());
}

int WritePictureFile(const char* path, const OutputFormat& output, int32_t mode) {
    if (FileExists(path) && !AskOverwrite(WindowTextOf(WindowText::overwriteQuestion, windowLanguage), path)) return 0;
    if (output.bitsPerChannel == 16)
        return WriteDeepComposite(path, output, workspace.picture, WindowRenderValues(), mode, SeamReporter()).ok();
    return WritePicture(path, output, workspace.picture, &workspace.view, mode, SeamReporter()).ok();
}

void RebuildView() {
    const ViewScrollBars bars = BuildView(workspace.picture, workspace.view, settings.strictReduction == 1);
    switch (bars.change) {
    case ViewScrollBars::Change::set:
        SetScrollBar(ViewScrollBar::horizontal, bars.horizontal);
        SetScrollBar(ViewScrollBar::vertical, bars.vertical);
        break;
    case ViewScrollBars::Change::disableBoth: DisableViewScrollBars(); break;
    case ViewScrollBars::Change::none: break;
    }
}

void FitViewToPicture() { FitViewToPicture(workspace.view, workspace.picture.workSize); }

void ChangeZoom(int direction) {
    if (!workspace.view.viewPixels || !workspace.picture.renderedPixels) return;
    int requested = 0;
    if (!ChooseZoomStep(direction, requested)) return;
    ZoomView(workspace.view, workspace.picture.workSize, requested);
    RebuildView();
    InvalidateView();
}

void RenderAndShowPicture() {
    RenderComposite();
    RebuildView();
    InvalidateView();
}
