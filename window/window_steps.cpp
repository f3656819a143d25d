/*
 * Runs the engine's picture operations on the window's state: the workspace supplies the picture,
 * view and shifts, the settings supply the options, and the user interface takes the questions and
 * results. A change flows from the brightness plane through effects to the composite and then to
 * the view. Steps that alter the planes or the render stop the live view first. Alongside the
 * plane, planeSteps records which effects have been applied and whether that list still describes
 * the plane completely.
 */
#include "window/window_steps.h"

#include "window/deep_save.h"
#include "window/window_texts.h"
#include "window/window_language.h"
#include "image/picture_writer.h"
#include "image/brightness.h"
#include "core/file_exists.h"
#include "image/render.h"
#include "engine/view_geometry.h"
#include "engine/effect.h"

namespace {

// The step the user asked for, or false when the zoom dialog was cancelled.
bool ChooseZoomStep(WindowState& state, int direction, int& step) {
    // Only command value 1 opens the dialog; otherwise the direction itself is the step.
    if (state.workspace.rightButtonCommand != 1) {
        step = direction;
        return true;
    }
    const std::optional<ZoomChoice> chosen = state.ui.AskZoom({direction, state.settings.strictReduction});
    if (!chosen) return false;
    state.settings.strictReduction = chosen->strictReduction;
    step = chosen->step;
    // Step 0 means actual size, so it becomes the step that cancels the current exponent: at
    // exponent 3 it turns into -3.
    if (step == 0) step = -state.workspace.view.zoomExponent;
    return true;
}

void SetScrollBar(UserInterface& ui, ViewScrollBar bar, const ScrollBarSetting& setting) {
    ui.SetViewScrollBar(bar, setting.page, setting.position, setting.enabled);
}

} // namespace

// The inner call has different arguments and so reaches the engine's overload, not this function
// again. A new plane starts an empty effect list, marked complete only if the build succeeded.
int BuildBrightnessPlane(WindowState& state) {
    state.ui.StopLiveView();
    const bool built = BuildBrightnessPlane(state.workspace.picture, state.reporter);
    state.workspace.planeSteps = PlaneSteps{{}, built};
    return built;
}

// Any nonzero transformDirection counts as forward. The choice points at the window's own
// generator, so it must not outlive the state.
KernelChoice WindowKernel(WindowState& state) {
    return KernelChoice{state.settings.selectedEffect, state.workspace.transformDirection != 0,
                        state.workspace.picture.workSize, &state.random};
}

int ApplyEffect(WindowState& state) {
    state.ui.StopLiveView();
    const KernelChoice kernel = WindowKernel(state);
    // Filled in before the effect runs, because the run is handed the same generator and can
    // advance it.
    const PlaneSteps::Effect effect{kernel.kind, kernel.forward, state.random};
    Picture& picture = state.workspace.picture;
    PlaneSteps& steps = state.workspace.planeSteps;
    // Success appends the effect to the record. Failure with a loaded picture marks the record
    // incomplete, while failure without one leaves it untouched.
    const bool applied = ApplyEffect(picture, kernel.kind, kernel.forward, state.random, state.reporter);
    if (applied)
        steps.effects.push_back(effect);
    else if (picture.Loaded())
        steps.complete = false; // stopped half way
    return applied;
}

void ApplyEffectKernel(WindowState& state, float* plane, int n) {
    state.ui.StopLiveView();
    // A kernel stage alone is no effect the record can make again.
    if (plane == state.workspace.picture.workPlane) state.workspace.planeSteps.complete = false;
    ApplyKernelStage(plane, n, WindowKernel(state), state.reporter);
}

RenderValues WindowRenderValues(const WindowState& state) {
    return RenderValues{state.workspace.renderParams, state.settings.additiveComposite != 0, state.workspace.shiftX,
                        state.workspace.shiftY};
}

int RenderComposite(WindowState& state) {
    // A live view finishing later would cover this render's.
    state.ui.StopLiveView();
    return RenderComposite(state.workspace.picture, WindowRenderValues(state), state.reporter);
}

int WritePictureFile(WindowState& state, const char* path, const OutputFormat& output, int32_t mode) {
    // A path that doesn't exist yet is written without a question; a refusal returns 0 before
    // anything is written.
    if (FileExists(path) &&
        !state.ui.AskOverwrite(WindowTextOf(WindowText::overwriteQuestion, windowLanguage), path))
        return 0;
    Workspace& workspace = state.workspace;
    if (output.bitsPerChannel == 16) return WriteDeepSave(state, path, output, mode).ok();
    return WritePicture(path, output, workspace.picture, &workspace.view, mode, state.reporter).ok();
}

void RebuildView(WindowState& state) {
    const ViewScrollBars bars =
        BuildView(state.workspace.picture, state.workspace.view, state.settings.strictReduction == 1);
    switch (bars.change) {
    case ViewScrollBars::Change::set:
        SetScrollBar(state.ui, ViewScrollBar::horizontal, bars.horizontal);
        SetScrollBar(state.ui, ViewScrollBar::vertical, bars.vertical);
        break;
    case ViewScrollBars::Change::disableBoth: state.ui.DisableViewScrollBars(); break;
    case ViewScrollBars::Change::none: break;
    }
}

void FitViewToPicture(Workspace& workspace) { FitViewToPicture(workspace.view, workspace.picture.workSize); }

void ChangeZoom(WindowState& state, int direction) {
    Workspace& workspace = state.workspace;
    // Checked before the step is chosen, so no dialog opens when there is nothing to zoom.
    if (!workspace.view.viewPixels || !workspace.picture.renderedPixels) return;
    int requested = 0;
    if (!ChooseZoomStep(state, direction, requested)) return;
    // The new zoom must be in the view before RebuildView builds from it, and the repaint comes
    // last.
    ZoomView(workspace.view, workspace.picture.workSize, requested);
    RebuildView(state);
    state.ui.InvalidateView();
}

void RenderAndShowPicture(WindowState& state) {
    RenderComposite(state);
    RebuildView(state);
    state.ui.InvalidateView();
}
