/*
 * Moves a view's origin, counted in work-area pixels, when it is centred, fitted or zoomed; extent
 * / s is how many such pixels the view spans.
 */
#include "engine/view_geometry.h"

#include <algorithm>
#include <cstdint>

#include "engine/view_coordinates.h"

namespace {

void FitAxis(double& origin, int extent, double s, int n) {
    if (origin < 0) origin = 0;
    if (origin + extent / s > n) origin = n - extent / s;
    // Still negative means the picture is smaller than the view: n 500 under 800 pixels at s 1
    // gives -150, equal margins.
    if (origin < 0) origin = -(extent / s - n) / 2;
}

} // namespace

void CentreView(View& view, int n) {
    view.viewX = n / 2.0 - view.viewWidth / 2.0;
    view.viewY = n / 2.0 - view.viewHeight / 2.0;
}

void FitViewToPicture(View& view, int n) {
    const double s = ZoomFactor(view.zoomExponent);
    FitAxis(view.viewX, view.viewWidth, s, n);
    FitAxis(view.viewY, view.viewHeight, s, n);
}

void ZoomView(View& view, int n, int step) {
    const double s = ZoomFactor(view.zoomExponent);
    const int target = int(std::clamp<int64_t>(int64_t(view.zoomExponent) + step, minZoomExponent,
                                               maxZoomExponent));
    const int d = target - view.zoomExponent;
    // One step in gives f 0.25: from origin 0, a 400-pixel view at s 1 moves by 100 and its centre
    // stays at 200.
    const double f = 0.5 - 0.5 / ZoomFactor(d);
    view.viewX = view.viewX + view.viewWidth * f / s;
    view.viewY = view.viewY + view.viewHeight * f / s;
    view.zoomExponent = target;
    FitViewToPicture(view, n);
}
