/*
 * Applies zoom steps to the shared workspace and keeps the view's origin within the picture, or
 * centred on it. A zoom change moves the origin first, then fits it, and only then rebuilds and
 * repaints the view.
 */
#include "mainwindow/view_geometry.h"

#include <algorithm>
#include <cstdint>

#include "app/user_interface.h"
#include "image/workspace.h"
#include "mainwindow/view_coordinates.h"

namespace {

// The order matters: a view wider than the picture gets a negative origin from the second test,
// which the third replaces by the centred one. With extent 800, s 1 and n 512 the origin goes to
// -288, then -144.
void FitAxis(double& origin, int extent, double s, int n) {
    if (origin < 0) origin = 0;
    if (origin + extent / s > n) origin = n - extent / s;
    if (origin < 0) origin = -(extent / s - n) / 2;
}

// The step the user asked for, or false when the zoom dialog was cancelled.
bool ChooseZoomStep(int direction, int& step) {
    if (workspace.rightButtonCommand != 1) {
        step = direction;
        return true;
    }
    workspace.zoomDialogStep = direction;
    if (!RunZoomDialog()) return false;
    step = workspace.zoomDialogStep;
    // A step of 0 from the dialog means a return to exponent 0.
    if (step == 0) step = -workspace.zoomExponent;
    return true;
}

} // namespace

void FitViewToPicture() {
    const double s = ZoomFactor(workspace.zoomExponent);
    FitAxis(workspace.viewX, workspace.viewWidth, s, workspace.workSize);
    FitAxis(workspace.viewY, workspace.viewHeight, s, workspace.workSize);
}

void ChangeZoom(int direction) {
    if (!workspace.viewPixels || !workspace.renderedPixels) return;
    const double s = ZoomFactor(workspace.zoomExponent);
    int requested = 0;
    if (!ChooseZoomStep(direction, requested)) return;
    // The sum is taken in 64 bits so that a large step cannot overflow before the clamp.
    const int target = int(std::clamp<int64_t>(int64_t(workspace.zoomExponent) + requested,
                                               minZoomExponent, maxZoomExponent));
    const int d = target - workspace.zoomExponent;
    // Keeps the middle of the view still: when the scale doubles, f is 0.25, so the origin moves a
    // quarter of the old span while the span halves.
    const double f = 0.5 - 0.5 / ZoomFactor(d);
    workspace.viewX = workspace.viewX + workspace.viewWidth * f / s;
    workspace.viewY = workspace.viewY + workspace.viewHeight * f / s;
    workspace.zoomExponent = target;
    FitViewToPicture();
    RebuildView();
    InvalidateView();
}
