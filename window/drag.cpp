/*
 * Turns cursor positions into circular shifts of the picture. StartDrag records the cursor and the
 * shifts at the press, and each later position is measured against that record, so rounding or
 * skipped movements cannot add up. DragTo renders at once, whereas EndDrag only stores the last
 * shift.
 */
#include "window/drag.h"

#include "core/non_negative_remainder.h"
#include "engine/view_coordinates.h"
#include "engine/view_geometry.h"
#include "window/window_steps.h"

namespace {

// (start + delta) as a remainder in 0..n-1, however large delta is.
int CircularShift(int start, long long delta, int n) {
    // Without a picture size there is nothing to take a remainder by.
    if (n <= 0) return 0;
    return int(NonNegativeRemainder((long long)start + delta, n));
}

} // namespace

bool PressHitsPicture(const Workspace& workspace, const MainWindowLayout& layout, int x, int y) {
    if (!workspace.picture.renderedPixels || !workspace.view.viewPixels) return false;
    const LayoutRect& area = layout.viewArea;
    if (area.width < 0 || area.height < 0) return false;
    // v counts upwards from the bottom of the view area, like the rows of viewPixels.
    const long long u = (long long)x - area.x;
    // With area.y = 10 and a height of 100, y = 10 gives v = 100 and y = 110 gives v = 0.
    const long long v = area.height - ((long long)y - area.y);
    const int n = workspace.picture.workSize;
    int x0, x1, y0, y1;
    if (!ClipToView(PictureSpan(workspace.view.viewX, n, workspace.view.zoomExponent),
                    workspace.view.viewWidth, x0, x1) ||
        !ClipToView(PictureSpan(workspace.view.viewY, n, workspace.view.zoomExponent),
                    workspace.view.viewHeight, y0, y1))
        return false;
    return x0 <= u && u <= x1 && y0 <= v && v <= y1;
}

bool StartDrag(DragState& drag, const Workspace& workspace, const MainWindowLayout& layout, int x, int y) {
    if (!PressHitsPicture(workspace, layout, x, y)) return false;
    drag = DragState{1, x, y, workspace.shiftX, workspace.shiftY};
    return true;
}

void ShiftForCursor(const DragState& drag, Workspace& workspace, int x, int y) {
    const int n = workspace.picture.workSize;
    // Moving right lowers shiftX: with n = 100, a start of 5 and 10 pixels to the right, -5 wraps
    // to 95.
    workspace.shiftX = CircularShift(drag.startShiftX, -((long long)x - drag.startX), n);
    workspace.shiftY = CircularShift(drag.startShiftY, (long long)y - drag.startY, n);
}

void DragTo(WindowState& state, const DragState& drag, int x, int y) {
    ShiftForCursor(drag, state.workspace, x, y);
    RenderComposite(state);
    RebuildView(state);
}

void EndDrag(DragState& drag, Workspace& workspace, int x, int y) {
    ShiftForCursor(drag, workspace, x, y);
    drag.dragging = 0;
}
