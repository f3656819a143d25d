/*
 * Loads a target or background picture into the workspace and shows the result. A load stops the
 * live view, opens the file, prepares the buffers and reads the pixels, and ends at the first step
 * that fails. Wider samples are read through a field of the picture and move to keptSamples only
 * once the pixels have been read.
 */
#include <algorithm>
#include <utility>

#include "image/loading.h"
#include "engine/view_geometry.h"
#include "window/window_steps.h"

namespace {

// Decides N from the header, through the resize dialog after a right click. 0 when no size
// was chosen.
int32_t ChooseSizeFor(WindowState& state, const PictureHeader& info) {
    // Without the dialog the longer side decides: 4000 x 3000 is sized by 4000.
    if (state.workspace.rightButtonCommand == 1) return state.ui.AskWorkSize(info.width, info.height).value_or(0);
    return ChooseWorkSize(std::max(info.width, info.height));
}

// A buffer for the file's wider samples where it has them; null also where they do not fit,
// and then the 16-bit saves are made from the bytes.
uint16_t* WiderSamplesBuffer(const PictureHeader& header, int32_t n) {
    return header.deepSamples ? AllocateBuffer<uint16_t>(DeepBufferBytes(n)) : nullptr;
}

} // namespace

int LoadTargetImage(WindowState& state, const char* path) {
    // Has to come first: a live view may still be rendering from the buffers on another thread.
    state.ui.StopLiveView();
    ProgressReporter& reporter = state.reporter;
    PictureInput input;
    if (!OpenPictureInput(path, input, reporter)) return 0;
    const int32_t n = ChooseSizeFor(state, input.header);
    // No buffer of the loaded picture has been released yet, so a cancelled dialog keeps it.
    if (!n) return 0;
    Workspace& workspace = state.workspace;
    Picture& picture = workspace.picture;
    // These samples belong to the picture being replaced; released now, they cannot outlast it if
    // a later step fails.
    workspace.keptSamples.Release();
    if (!PrepareTarget(picture, input.header, n, path, reporter)) return 0;
    picture.targetDeep = WiderSamplesBuffer(input.header, n);
    if (!ReadTargetPixels(input, path, picture, reporter)) return 0;
    // The exchange leaves targetDeep null, so the buffer has one owner.
    workspace.keptSamples.target = std::exchange(picture.targetDeep, nullptr);
    return 1;
}

int LoadBackgroundImage(WindowState& state, const char* path) {
    // The background is read at the target's work size, so a target has to be there first.
    if (!TargetLoaded(state.workspace)) {
        state.ui.DefaultBeep();
        return 0;
    }
    state.ui.StopLiveView();
    ProgressReporter& reporter = state.reporter;
    PictureInput input;
    if (!OpenPictureInput(path, input, reporter)) return 0;
    Workspace& workspace = state.workspace;
    Picture& picture = workspace.picture;
    ReleaseBuffer(workspace.keptSamples.background);
    if (!PrepareBackground(picture, path, reporter)) return 0;
    picture.backgroundDeep = WiderSamplesBuffer(input.header, picture.workSize);
    if (!ReadBackgroundPixels(input, path, picture, reporter)) return 0;
    workspace.keptSamples.background = std::exchange(picture.backgroundDeep, nullptr);
    return 1;
}

int LoadTargetAndShow(WindowState& state, const char* path) {
    // The brightness plane is built only after a successful load. If either fails, the picture is
    // still rendered, but zoom, shift and view position are not reset.
    if (!LoadTargetImage(state, path) || !BuildBrightnessPlane(state)) {
        RenderAndShowPicture(state);
        return 0;
    }
    Workspace& workspace = state.workspace;
    workspace.view.zoomExponent = 0;
    workspace.shiftX = 0;
    workspace.shiftY = 0;
    CentreView(workspace.view, workspace.picture.workSize);
    RenderAndShowPicture(state);
    return 1;
}

int LoadBackgroundAndShow(WindowState& state, const char* path) {
    // Tested here too, so that without a target the step ends after one beep and does not go on to
    // render.
    if (!TargetLoaded(state.workspace)) {
        state.ui.DefaultBeep();
        return 0;
    }
    const int loaded = LoadBackgroundImage(state, path);
    RenderAndShowPicture(state);
    return loaded ? 1 : 0;
}
