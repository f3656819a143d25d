/*
 * Turns a save mode into a pointer, a stride and a size over rows that stay where they are. No
 * pixels are copied, so a region is valid only while the picture or view buffer it points into
 * exists. On failure the caller's region is left unchanged.
 */
#include "image/save_region.h"

TrimmedRegion TrimmedSaveRegion(int32_t n, int32_t sourceWidth, int32_t sourceHeight) {
    // Centres a side in the work area: with n 512, a side of 300 starts at 106, and a side of 600
    // gives -44, raised to 0.
    auto corner = [n](int32_t side) {
        int32_t start = (n - side) / 2;
        if (start < 0) start = 0;
        if (start > n - 1) start = n - 1;
        return start;
    };
    auto extent = [n](int32_t start, int32_t side) {
        if (side < 0) side = 0;
        // Keeps the far edge inside the work area: a side of 600 starting at 0 is cut to 512.
        if (start + side > n) side = n - start;
        return side;
    };
    TrimmedRegion region;
    region.x0 = corner(sourceWidth);
    region.y0 = corner(sourceHeight);
    region.width = extent(region.x0, sourceWidth);
    region.height = extent(region.y0, sourceHeight);
    return region;
}

Result RegionOfMode(const Picture& picture, const View* view, int32_t mode, SaveRegion& region) {
    const int32_t n = picture.workSize;
    switch (mode) {
    case saveInternal:
        if (!picture.renderedPixels) return Result(WriteError::nothingToWrite);
        region = {picture.renderedPixels, RenderStride(n), n, n, true};
        return {};
    case saveTrimmed: {
        if (!picture.renderedPixels) return Result(WriteError::nothingToWrite);
        const TrimmedRegion t = TrimmedSaveRegion(n, picture.sourceWidth, picture.sourceHeight);
        const size_t stride = RenderStride(n);
        // Skips t.y0 whole rows and t.x0 pixels of three bytes. The stride stays that of the full
        // work area, so these rows are not laid out as a file of the trimmed width.
        region = {picture.renderedPixels + size_t(t.y0) * stride + 3 * size_t(t.x0), stride,
                  t.width, t.height, false};
        return {};
    }
    case saveVisible:
        if (!view || !view->viewPixels) return Result(WriteError::noView);
        region = {view->viewPixels, ViewRowBytes(view->viewWidth), view->viewWidth,
                  view->viewHeight, true};
        return {};
    default:
        return Result(WriteError::nothingToWrite);
    }
}
