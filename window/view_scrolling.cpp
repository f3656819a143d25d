#include "window/view_scrolling.h"

#include <algorithm>
#include <cstdint>

#include "window/user_interface.h"
#include "window/workspace.h"
#include "engine/view_coordinates.h"
#include "engine/view_geometry.h"
#include "window/window_steps.h"

namespace {

constexpr double screenPixelsPerLine = 10;

bool ViewCanScroll() { return workspace.view.viewPixels && workspace.picture.workSize > 0; }

double ScrollUnit() { return (viewScrollMaximum + 1.0) / workspace.picture.workSize; }

int MoveHorizontal(int64_t position) {
    const int pos = ClampToInt(position);
    workspace.view.viewX = pos / ScrollUnit();
    RebuildView();
    InvalidateView();
    return pos;
}

int MoveVertical(int64_t position) {
    const int pos = ClampToInt(position);
    const double s = ZoomFactor(workspace.view.zoomExponent);
    workspace.view.viewY = (workspace.picture.workSize - pos / ScrollUnit()) - workspace.view.viewHeight / s;
    RebuildView();
    InvalidateView();
    return pos;
}

int64_t LineBack(const ScrollBarReading& bar) {
    return std::max<int64_t>(int64_t(bar.position) - ScrollLineStep(), 0);
}

int64_t LineForward(const ScrollBarReading& bar) {
    return std::min<int64_t>(int64_t(bar.position) + ScrollLineStep(),
                             int64_t(bar.maximum) - bar.page + 1);
}

} // namespace

int ScrollLineStep() {
    if (workspace.picture.workSize <= 0) return 1;
    const double s = ZoomFactor(workspace.view.zoomExponent);
    return ClampToInt(std::max<int64_t>(
        FloorIndex((screenPixelsPerLine / s) * ScrollUnit() + 0.5), 1));
}

int ScrollLineLeft(const ScrollBarReading& bar) {
    return ViewCanScroll() ? MoveHorizontal(LineBack(bar)) : bar.position;
}

int ScrollLineRight(const ScrollBarReading& bar) {
    return ViewCanScroll() ? MoveHorizontal(LineForward(bar)) : bar.position;
}

int ScrollHorizontalThumb(const ScrollBarReading& bar, int thumbPosition) {
    return ViewCanScroll() ? MoveHorizontal(thumbPosition) : bar.position;
}

int ScrollLineUp(const ScrollBarReading& bar) {
    return ViewCanScroll() ? MoveVertical(LineBack(bar)) : bar.position;
}

int ScrollLineDown(const ScrollBarReading& bar) {
    return ViewCanScroll() ? MoveVertical(LineForward(bar)) : bar.position;
}

int ScrollVerticalThumb(const ScrollBarReading& bar, int thumbPosition) {
    return ViewCanScroll() ? MoveVertical(thumbPosition) : bar.position;
}
