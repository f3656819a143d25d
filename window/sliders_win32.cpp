#include "window/sliders_win32.h"

#include <commctrl.h>

#include <cstdio>

#include "core/wide_path_win32.h"
#include "window/live_view_win32.h"
#include "window/main_window_win32.h"
#include "window/window_steps.h"
#include "engine/slider_values.h"

namespace {

// WM_GETTEXT's limit: at most 99 characters of a box are read.
constexpr int valueBoxTextLimit = 100;

int SliderIndex(LPARAM lParam) {
    for (int i = 0; i < sliderCount; ++i)
        if (handles.sliders[i] && LPARAM(handles.sliders[i]) == lParam) return i;
    return -1;
}

// The thumb's position as the stored value, shown in the box.
void TakeThumbPosition(Workspace& workspace, int i) {
    RenderParamOf(workspace.renderParams, i) = int32_t(SendMessageW(handles.sliders[i], TBM_GETPOS, 0, 0));
    ShowValue(workspace, i);
}

} // namespace

void ShowValue(Workspace& workspace, int i) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(ShownValue(i, RenderParamOf(workspace.renderParams, i))));
    SetWindowTextW(handles.valueBoxes[i], WideText(text).c_str());
}

bool HandleSliderScroll(WindowState& state, WPARAM wParam, LPARAM lParam) {
    const int i = SliderIndex(lParam);
    if (i < 0) return false;
    Workspace& workspace = state.workspace;
    switch (LOWORD(wParam)) {
    case TB_THUMBTRACK:
        TakeThumbPosition(workspace, i);
        // The view follows the thumb; the release renders the whole picture.
        if (TargetLoaded(workspace)) RequestLiveView(state);
        break;
    case TB_THUMBPOSITION:
        if (TargetLoaded(workspace)) {
            TakeThumbPosition(workspace, i);
            RenderAndShowPicture(state);
        }
        break;
    default:
        // Line and page steps move the thumb only; the value follows at the next drag.
        break;
    }
    return true;
}

void SetSliderValue(Workspace& workspace, int i, long long stored) {
    int32_t& value = RenderParamOf(workspace.renderParams, i);
    value = ClampStored(i, stored);
    SendMessageW(handles.sliders[i], TBM_SETPOS, TRUE, value);
    ShowValue(workspace, i);
}

void ApplyValueBoxes(WindowState& state) {
    for (int i = 0; i < sliderCount; ++i) {
        wchar_t text[valueBoxTextLimit] = {};
        GetWindowTextW(handles.valueBoxes[i], text, valueBoxTextLimit);
        SetSliderValue(state.workspace, i, StoredFromShown(i, ParseValueBoxText(Utf8FromWide(text).c_str())));
    }
    RenderAndShowPicture(state);
}
