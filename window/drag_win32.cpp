#include "window/drag_win32.h"

#include "window/drag.h"
#include "window/main_window_win32.h"

namespace {

// The handlers read the cursor itself rather than the message's coordinates.
POINT CursorInClient(HWND window) {
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(window, &cursor);
    return cursor;
}

} // namespace

void StartDragAtCursor(WindowState& state, HWND window) {
    const POINT cursor = CursorInClient(window);
    if (StartDrag(state.drag, state.workspace, CurrentLayout(window), cursor.x, cursor.y)) SetCapture(window);
}

void DragToCursor(WindowState& state, HWND window) {
    if (!state.drag.dragging) return;
    const POINT cursor = CursorInClient(window);
    DragTo(state, state.drag, cursor.x, cursor.y);
    // Painted at once, so the picture follows without waiting for WM_PAINT.
    HDC dc = GetDC(window);
    PaintViewPixels(state, dc);
    ReleaseDC(window, dc);
}

void EndDragAtCursor(WindowState& state, HWND window) {
    if (!state.drag.dragging) return;
    const POINT cursor = CursorInClient(window);
    EndDrag(state.drag, state.workspace, cursor.x, cursor.y);
    ReleaseCapture();
}
