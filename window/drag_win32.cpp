#include "window/drag_win32.h"

#include "window/drag.h"
#include "window/main_window_win32.h"

namespace {

DragState drag;

// The handlers read the cursor itself rather than the message's coordinates.
POINT CursorInClient(HWND window) {
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(window, &cursor);
    return cursor;
}

} // namespace

void StartDragAtCursor(HWND window) {
    const POINT cursor = CursorInClient(window);
    if (StartDrag(drag, CurrentLayout(window), cursor.x, cursor.y)) SetCapture(window);
}

void DragToCursor(HWND window) {
    if (!drag.dragging) return;
    const POINT cursor = CursorInClient(window);
    DragTo(drag, cursor.x, cursor.y);
    // Painted at once, so the picture follows without waiting for WM_PAINT.
    HDC dc = GetDC(window);
    PaintViewPixels(dc);
    ReleaseDC(window, dc);
}

void EndDragAtCursor(HWND window) {
    if (!drag.dragging) return;
    const POINT cursor = CursorInClient(window);
    EndDrag(drag, cursor.x, cursor.y);
    ReleaseCapture();
}
