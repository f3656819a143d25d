/*
 * Carries scroll messages from the view's two bar controls to the scrolling steps and writes the
 * new position back. The bar is read once, the message picks the axis and the code picks the step;
 * a code that is ignored leaves the bar as it is.
 */
#include "window/view_scroll_win32.h"

#include "window/main_window_win32.h"
#include "window/view_scrolling.h"

namespace {

ScrollBarReading ReadBar(HWND bar) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    GetScrollInfo(bar, SB_CTL, &info);
    return ScrollBarReading{info.nMax, int(info.nPage), info.nPos};
}

// SIF_POS alone leaves the range and the page untouched. The system does not move the thumb by
// itself, so the position has to be set.
void WritePosition(HWND bar, int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
}

// The new position for a line or thumb code; false for the codes that are ignored (page
// steps and tracking: the view moves when the thumb is released).
bool Horizontal(WindowState& state, int code, int thumb, const ScrollBarReading& bar, int& position) {
    switch (code) {
    case SB_LINELEFT: position = ScrollLineLeft(state, bar); return true;
    case SB_LINERIGHT: position = ScrollLineRight(state, bar); return true;
    case SB_THUMBPOSITION: position = ScrollHorizontalThumb(state, bar, thumb); return true;
    default: return false;
    }
}

// SB_LINEUP and SB_LINEDOWN have the same values as SB_LINELEFT and SB_LINERIGHT, so the message,
// not the code, has to tell the axis.
bool Vertical(WindowState& state, int code, int thumb, const ScrollBarReading& bar, int& position) {
    switch (code) {
    case SB_LINEUP: position = ScrollLineUp(state, bar); return true;
    case SB_LINEDOWN: position = ScrollLineDown(state, bar); return true;
    case SB_THUMBPOSITION: position = ScrollVerticalThumb(state, bar, thumb); return true;
    default: return false;
    }
}

} // namespace

void HandleViewScroll(MainWindow& main, UINT message, WPARAM wParam) {
    WindowState& state = main.state;
    if (!state.workspace.view.viewPixels) return;
    const bool horizontal = message == WM_HSCROLL;
    HWND bar = horizontal ? main.handles.viewScrollH : main.handles.viewScrollV;
    // Read before the step runs, because line steps count from the bar's present position.
    const ScrollBarReading reading = ReadBar(bar);
    // The high word has a meaning only for thumb codes. Its 16 bits are enough, as the bar's range
    // ends at 32767.
    const int code = LOWORD(wParam), thumb = HIWORD(wParam);
    int position = 0;
    if (horizontal ? Horizontal(state, code, thumb, reading, position) : Vertical(state, code, thumb, reading, position))
        WritePosition(bar, position);
}
