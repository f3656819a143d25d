#include "window/sliders_win32.h"

#include <commctrl.h>

#include <cstdio>

#include "core/wide_path_win32.h"
#include "window/live_view_win32.h"
#include "window/workspace.h"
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
void TakeThumbPosition(int i) {
    RenderParamOf(workspace.renderParams, i) = int32_t(SendMessageW(handles.sliders[i], TBM_GETPOS, 0, 0));
    ShowValue(i);
}

} // namespace

void ShowValue(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(ShownValue(i, RenderParamOf(workspace.renderParams, i))));
    SetWindowTextW(handles.valueBoxes[i], WideText(text).c_str());
}

bool HandleSliderScroll(WPARAM wParam, LPARAM lParam) {
    const int i = SliderIndex(lParam);
    if (i < 0) return false;
    switch (LOWORD(wParam)) {
    case TB_THUMBTRACK:
        TakeThumbPosition(i);
        // The view follows the thumb; the release renders the whole picture.
        if (TargetLoaded()) RequestLiveView();
        break;
    case TB_THUMBPOSITION:
        if (TargetLoaded()) {
            TakeThumbPosition(i);
            RenderAndShowPicture();
        }
        break;
    default:
        // Line and page steps move the thumb only; the value follows at the next drag.
        break;
    }
    return true;
}

void SetSliderValue(int i, long long stored) {
    int32_t& value = RenderParamOf(workspace.renderParams, i);
    value = ClampStored(i, stored);
    SendMessageW(handles.sliders[i], TBM_SETPOS, TRUE, value);
    ShowValue(i);
}

void ApplyValueBoxes() {
    for (int i = 0; i < sliderCount; ++i) {
        wchar_t text[valueBoxTextLimit] = {};
        GetWindowTextW(handles.valueBoxes[i], text, valueBoxTextLimit);
        SetSliderValue(i, StoredFromShown(i, ParseValueBoxText(Utf8FromWide(text).c_str())));
    }
    RenderAndShowPicture();
}
