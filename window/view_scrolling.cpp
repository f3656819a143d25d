/*
 * Turns scroll bar positions into view coordinates. Each step first checks that there is a bitmap
 * and a work area, then passes a position to the move of its axis, which sets the coordinate,
 * rebuilds the view and marks it for repainting. Line steps are held within the bar's ends here,
 * while a thumb position is taken as it comes.
 */
#include "window/view_scrolling.h"

#include <algorithm>
#include <cstdint>

#include "engine/view_coordinates.h"
#include "engine/view_geometry.h"
#include "window/window_steps.h"

namespace {

constexpr double screenPixelsPerLine = 10;

bool ViewCanScroll(const Workspace& workspace) {
    return workspace.view.viewPixels && workspace.picture.workSize > 0;
}

// Bar units per work pixel: 32768 positions over a workSize of 1024 give 32. It divides by
// workSize, so callers check first that this is above 0.
double ScrollUnit(const Workspace& workspace) { return (viewScrollMaximum + 1.0) / workspace.picture.workSize; }

int MoveHorizontal(WindowState& state, int64_t position) {
    Workspace& workspace = state.workspace;
    const int pos = ClampToInt(position);
    workspace.view.viewX = pos / ScrollUnit(workspace);
    RebuildView(state);
    state.ui.InvalidateView();
    return pos;
}

int MoveVertical(WindowState& state, int64_t position) {
    Workspace& workspace = state.workspace;
    const int pos = ClampToInt(position);
    const double s = ZoomFactor(workspace.view.zoomExponent);
    // viewY counts up from the bottom, the bar down from the top. With workSize 1024, position
    // 3200 and a view 400 high at s = 2, viewY is 1024 - 100 - 200 = 724.
    workspace.view.viewY = (workspace.picture.workSize - pos / ScrollUnit(workspace)) - workspace.view.viewHeight / s;
    RebuildView(state);
    state.ui.InvalidateView();
    return pos;
}

int64_t LineBack(const Workspace& workspace, const ScrollBarReading& bar) {
    return std::max<int64_t>(int64_t(bar.position) - ScrollLineStep(workspace), 0);
}

// The page takes up the end of the range, so the last position is maximum - page + 1: 32767 and a
// page of 8192 give 24576. The sum is made in 64 bits, so a large step cannot overflow.
int64_t LineForward(const Workspace& workspace, const ScrollBarReading& bar) {
    return std::min<int64_t>(int64_t(bar.position) + ScrollLineStep(workspace),
                             int64_t(bar.maximum) - bar.page + 1);
}

} // namespace

int ScrollLineStep(const Workspace& workspace) {
    if (workspace.picture.workSize <= 0) return 1;
    const double s = ZoomFactor(workspace.view.zoomExponent);
    // With workSize 1024 and s = 2 a line is 5 work pixels, or 160 units. The lower limit of 1
    // keeps a line click moving where the step would round to 0.
    return ClampToInt(std::max<int64_t>(
        FloorIndex((screenPixelsPerLine / s) * ScrollUnit(workspace) + 0.5), 1));
}

int ScrollLineLeft(WindowState& state, const ScrollBarReading& bar) {
    return ViewCanScroll(state.workspace) ? MoveHorizontal(state, LineBack(state.workspace, bar)) : bar.position;
}

int ScrollLineRight(WindowState& state, const ScrollBarReading& bar) {
    return ViewCanScroll(state.workspace) ? MoveHorizontal(state, LineForward(state.workspace, bar)) : bar.position;
}

int ScrollHorizontalThumb(WindowState& state, const ScrollBarReading& bar, int thumbPosition) {
    return ViewCanScroll(state.workspace) ? MoveHorizontal(state, thumbPosition) : bar.position;
}

int ScrollLineUp(WindowState& state, const ScrollBarReading& bar) {
    return ViewCanScroll(state.workspace) ? MoveVertical(state, LineBack(state.workspace, bar)) : bar.position;
}

int ScrollLineDown(WindowState& state, const ScrollBarReading& bar) {
    return ViewCanScroll(state.workspace) ? MoveVertical(state, LineForward(state.workspace, bar)) : bar.position;
}

int ScrollVerticalThumb(WindowState& state, const ScrollBarReading& bar, int thumbPosition) {
    return ViewCanScroll(state.workspace) ? MoveVertical(state, thumbPosition) : bar.position;
}
