#include "window/view_bitmap.h"

#include <cstdint>

#include "window/user_interface.h"
#include "window/workspace.h"
#include "engine/view_coordinates.h"
#include "engine/view_geometry.h"
#include "window/window_steps.h"

namespace {

// Null when memory is exhausted or the size does not fit in memory at all.
uint8_t* AllocateViewPixels(int width, int height) {
    const size_t rowBytes = ViewRowBytes(width);
    if (rowBytes > SIZE_MAX / size_t(height)) return nullptr;
    return static_cast<uint8_t*>(AllocateZeroed(rowBytes * size_t(height)));
}

} // namespace

ZoomButtonChange ResizeViewBitmap(int areaWidth, int areaHeight) {
    const double s = ZoomFactor(workspace.zoomExponent);
    ReleaseBuffer(workspace.viewPixels);
    const double centreX = workspace.viewX + (workspace.viewWidth / s) / 2;
    const double centreY = workspace.viewY + (workspace.viewHeight / s) / 2;
    if (areaWidth > 0 && areaHeight > 0) {
        workspace.viewPixels = AllocateViewPixels(areaWidth, areaHeight);
        if (!workspace.viewPixels) {
            DefaultBeep();
            return ZoomButtonChange::leave;
        }
        workspace.viewWidth = areaWidth;
        workspace.viewHeight = areaHeight;
    }
    workspace.viewX = centreX - (workspace.viewWidth / s) / 2;
    workspace.viewY = centreY - (workspace.viewHeight / s) / 2;
    FitViewToPicture();
    RebuildView();
    if (!workspace.viewPixels) return ZoomButtonChange::disable;
    if (workspace.renderedPixels && workspace.workPlane) return ZoomButtonChange::enable;
    return ZoomButtonChange::leave;
}
