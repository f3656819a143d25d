// WM_SIZE: the children follow the new client size and the display bitmap is reallocated.
#include <windows.h>

#include "window/controls/big_button_win32.h"
#include "window/main_window_win32.h"
#include "window/view_bitmap.h"

namespace {

// TRUE asks for a repaint, so a moved control is redrawn along with the area it uncovers.
void Place(HWND control, const LayoutRect& rect) {
    MoveWindow(control, rect.x, rect.y, rect.width, rect.height, TRUE);
}

// Moves only the children whose place is worked out in the layout handed in. The big buttons, such
// as load, save and zoom, are not touched here and stay where they are when the window changes
// size.
void PlaceChildren(const MainWindowHandles& handles, const MainWindowLayout& layout) {
    Place(handles.statusBar, layout.statusBar);
    Place(handles.viewScrollV, layout.viewScrollV);
    Place(handles.viewScrollH, layout.viewScrollH);

    // The record toggle takes slot 0 of the first row, so preset e sits in slot e + 1: presets 0
    // to 5 fill slots 1 to 6.
    Place(handles.recordToggle, layout.presetRow1[0]);
    for (int e = 0; e < presetCount; ++e) Place(handles.presetButtons[e], layout.presetRow1[e + 1]);
    Place(handles.addToggle, layout.presetRow2[0]);
    Place(handles.multiplyToggle, layout.presetRow2[1]);
    // Two toggles come first in this row, so spare buttons 0 to 4 fill slots 2 to 6.
    for (int k = 0; k < spareButtonCount; ++k)
        Place(handles.spareButtons[k], layout.presetRow2[k + 2]);
    Place(handles.effectList, layout.effectList);
    // Item -1 means the closed box's selection field, item 0 the rows of the drop-down list; both
    // get the same height.
    SendMessageW(handles.effectList, CB_SETITEMHEIGHT, WPARAM(-1), layout.effectListItemHeight);
    SendMessageW(handles.effectList, CB_SETITEMHEIGHT, 0, layout.effectListItemHeight);

    for (int k = 0; k < sliderCount; ++k) {
        Place(handles.sliders[k], layout.sliders[k]);
        Place(handles.valueBoxes[k], layout.valueBoxes[k]);
    }
    Place(handles.applyValuesButton, layout.applyValuesButton);
}

// Both zoom buttons share one state; leave keeps whatever they show now.
void ApplyZoomButtonChange(const MainWindowHandles& handles, ZoomButtonChange change) {
    if (change == ZoomButtonChange::leave) return;
    const int32_t state = change == ZoomButtonChange::enable ? bigButtonNormal : bigButtonDisabled;
    SetBigButtonState(handles.zoomInButton, state);
    SetBigButtonState(handles.zoomOutButton, state);
}

} // namespace

void LayOutMainWindow(MainWindow& main, HWND window) {
    WindowState& state = main.state;
    RECT outer;
    GetWindowRect(window, &outer);
    // The outer size, frame and title included, goes into the settings, while the layout below
    // works from the client area.
    state.settings.windowWidth = outer.right - outer.left;
    state.settings.windowHeight = outer.bottom - outer.top;

    const MainWindowLayout layout = CurrentLayout(window);
    PlaceChildren(main.handles, layout);
    // The bitmap follows the new view area, and the result of that resize decides whether zooming
    // is offered.
    ApplyZoomButtonChange(main.handles, ResizeViewBitmap(state, layout.viewArea.width, layout.viewArea.height));
}
