/*
 * Renders the visible save mode at two depths. The 8-bit path centres and zooms a view, then fills
 * a bitmap kept beside it. The 16-bit path composites deep rows first, then samples them through
 * the caller's view into a region to write.
 */
#include "engine/visible_view.h"

#include <new>

#include "engine/view_geometry.h"
#include "image/render.h"

View VisibleViewGeometry(const Picture& picture, int32_t width, int32_t height, int32_t zoom) {
    View view;
    view.viewWidth = width;
    view.viewHeight = height;
    CentreView(view, picture.workSize);
    // Zooming starts from the centred position, so it must follow CentreView; zero steps keep that
    // position.
    if (zoom) ZoomView(view, picture.workSize, zoom);
    return view;
}

void BuildVisibleView(const Picture& picture, int32_t width, int32_t height, int32_t zoom, bool strictReduction,
                      VisibleView& visible) {
    visible.pixels.assign(ViewRowBytes(width) * size_t(height), 0);
    visible.view = VisibleViewGeometry(picture, width, height, zoom);
    // Set after the geometry, whose assignment replaces the whole view. It points into
    // visible.pixels, so resizing that vector later can leave it dangling.
    visible.view.viewPixels = visible.pixels.data();
    BuildView(picture, visible.view, strictReduction);
}

Result WriteDeepPicture(const char* path, const OutputFormat& output, const Picture& picture,
                        const RenderValues& values, int32_t mode, const View* view, bool strictReduction,
                        ProgressReporter& reporter) {
    if (mode != saveVisible) return WriteDeepComposite(path, output, picture, values, mode, reporter);
    // Rejected before the sizes become size_t below, where a negative height would turn into a
    // huge allocation.
    if (!view || view->viewWidth <= 0 || view->viewHeight <= 0)
        return Failed(reporter, Result(WriteError::noView, path));
    try {
        std::vector<uint16_t> rows;
        if (!RenderDeepComposite(picture, values, reporter, rows))
            return Failed(reporter, Result(WriteError::nothingToWrite, path));
        std::vector<uint16_t> pixels(DeepRowSamples(view->viewWidth) * size_t(view->viewHeight));
        BuildDeepView(picture, *view, strictReduction, rows.data(), pixels.data());
        return WriteRegion(path, output, picture, DeepViewRegion(pixels.data(), view->viewWidth, view->viewHeight),
                           reporter);
    } catch (const std::bad_alloc&) {
        return Failed(reporter, Result(MemoryError::exhausted, path));
    }
}
