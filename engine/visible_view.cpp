#include "engine/visible_view.h"

#include "engine/view_geometry.h"

void BuildVisibleView(const Picture& picture, int32_t width, int32_t height, int32_t zoom, bool strictReduction,
                      VisibleView& visible) {
    visible.pixels.assign(ViewRowBytes(width) * size_t(height), 0);
    View& view = visible.view;
    view.viewPixels = visible.pixels.data();
    view.viewWidth = width;
    view.viewHeight = height;
    CentreView(view, picture.workSize);
    if (zoom) ZoomView(view, picture.workSize, zoom);
    BuildView(picture, view, strictReduction);
}
