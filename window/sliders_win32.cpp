/*
 * Keeps each slider's thumb, its stored value in the workspace's render parameters and the number
 * in its box in step. Scroll messages carry the thumb's position into the stored value and the
 * box. Typed numbers go the other way: they are clamped, stored, and then put on the thumb and
 * back into the box. With a target loaded, dragging asks for a live view and releasing renders the
 * picture.
 */
#include "window/sliders_win32.h"

#include <commctrl.h>

#include <cstdio>

#include "core/wide_path_win32.h"
#include "window/main_window_win32.h"
#include "window/window_steps.h"
#include "engine/slider_values.h"

namespace {

// WM_GETTEXT's limit: at most 99 characters of a box are read.
constexpr int valueBoxTextLimit = 100;

// Null handles are skipped, so a message with lParam 0, as a window's own scroll bar sends, never
// matches a slider that does not exist.
int SliderIndex(const MainWindowHandles& handles, LPARAM lParam) {
    for (int i = 0; i < sliderCount; ++i)
        if (handles.sliders[i] && LPARAM(handles.sliders[i]) == lParam) return i;
    return -1;
}

// The thumb's position as the stored value, shown in the box.
void TakeThumbPosition(const MainWindowHandles& handles, Workspace& workspace, int i) {
    // TBM_GETPOS gives the full signed position; the scroll message itself carries only 16 bits of
    // it.
    RenderParamOf(workspace.renderParams, i) = int32_t(SendMessageW(handles.sliders[i], TBM_GETPOS, 0, 0));
    ShowValue(handles, workspace, i);
}

} // namespace

void ShowValue(const MainWindowHandles& handles, Workspace& workspace, int i) {
    // Room for the longest 32-bit number: -2147483648 takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(ShownValue(i, RenderParamOf(workspace.renderParams, i))));
    SetWindowTextW(handles.valueBoxes[i], WideText(text).c_str());
}

bool HandleSliderScroll(MainWindow& main, WPARAM wParam, LPARAM lParam) {
    const int i = SliderIndex(main.handles, lParam);
    if (i < 0) return false;
    WindowState& state = main.state;
    Workspace& workspace = state.workspace;
    switch (LOWORD(wParam)) {
    case TB_THUMBTRACK:
        TakeThumbPosition(main.handles, workspace, i);
        // The view follows the thumb; the release renders the whole picture.
        if (TargetLoaded(workspace)) main.liveView.Request(state, main.handles.mainWindow);
        break;
    case TB_THUMBPOSITION:
        if (TargetLoaded(workspace)) {
            TakeThumbPosition(main.handles, workspace, i);
            RenderAndShowPicture(state);
        }
        break;
    default:
        // Line and page steps move the thumb only; the value follows at the next drag.
        break;
    }
    return true;
}

void SetSliderValue(const MainWindowHandles& handles, Workspace& workspace, int i, long long stored) {
    int32_t& value = RenderParamOf(workspace.renderParams, i);
    // value refers into renderParams, so the thumb and the box below both show the clamped number,
    // not the one asked for.
    value = ClampStored(i, stored);
    SendMessageW(handles.sliders[i], TBM_SETPOS, TRUE, value);
    ShowValue(handles, workspace, i);
}

void ApplyValueBoxes(MainWindow& main) {
    WindowState& state = main.state;
    for (int i = 0; i < sliderCount; ++i) {
        wchar_t text[valueBoxTextLimit] = {};
        GetWindowTextW(main.handles.valueBoxes[i], text, valueBoxTextLimit);
        const int64_t stored = StoredFromShown(i, ParseValueBoxText(Utf8FromWide(text).c_str()));
        SetSliderValue(main.handles, state.workspace, i, stored);
    }
    // One render after all the boxes are taken, not one for each slider.
    RenderAndShowPicture(state);
}
