/*
 * Replaces the display bitmap when the view area changes size. The centre is worked out from the
 * old size before the size fields change, and the corner is then set back from it by half the new
 * size.
 */
#include "window/view_bitmap.h"

#include <cstdint>

#include "engine/view_coordinates.h"
#include "engine/view_geometry.h"
#include "window/window_steps.h"

namespace {

// Null when memory is exhausted or the size does not fit in memory at all.
uint8_t* AllocateViewPixels(int width, int height) {
    const size_t rowBytes = ViewRowBytes(width);
    // Dividing tests for overflow before the product is formed. The caller has already made sure
    // that height is above 0.
    if (rowBytes > SIZE_MAX / size_t(height)) return nullptr;
    return static_cast<uint8_t*>(AllocateZeroed(rowBytes * size_t(height)));
}

} // namespace

ZoomButtonChange ResizeViewBitmap(WindowState& state, int areaWidth, int areaHeight) {
    Workspace& workspace = state.workspace;
    const double s = ZoomFactor(workspace.view.zoomExponent);
    ReleaseBuffer(workspace.view.viewPixels);
    // With viewX 100, a width of 400 and s = 2, the centre is 100 + 200 / 2 = 200. A new width of
    // 600 then gives viewX = 200 - 300 / 2 = 50.
    const double centreX = workspace.view.viewX + (workspace.view.viewWidth / s) / 2;
    const double centreY = workspace.view.viewY + (workspace.view.viewHeight / s) / 2;
    if (areaWidth > 0 && areaHeight > 0) {
        workspace.view.viewPixels = AllocateViewPixels(areaWidth, areaHeight);
        if (!workspace.view.viewPixels) {
            state.ui.DefaultBeep();
            return ZoomButtonChange::leave;
        }
        workspace.view.viewWidth = areaWidth;
        workspace.view.viewHeight = areaHeight;
    }
    // After an empty area the old width and height still stand, so this gives back the old corner.
    workspace.view.viewX = centreX - (workspace.view.viewWidth / s) / 2;
    workspace.view.viewY = centreY - (workspace.view.viewHeight / s) / 2;
    FitViewToPicture(workspace);
    RebuildView(state);
    if (!workspace.view.viewPixels) return ZoomButtonChange::disable;
    if (workspace.picture.renderedPixels && workspace.picture.workPlane) return ZoomButtonChange::enable;
    return ZoomButtonChange::leave;
}
