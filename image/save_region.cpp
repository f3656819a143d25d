/*
 * Turns a save mode into the rows a writer stores: a pointer, stride and size over pixels that are
 * not copied, so a region lasts only as long as the buffer behind it. RegionOfMode serves 8-bit
 * pixels and DeepRegionOfMode 16-bit ones; both leave the internal or trimmed choice to
 * RenderedRegion, which takes the centred rectangle from TrimmedSaveRegion. On failure the
 * caller's region stays unchanged.
 */
#include "image/save_region.h"

TrimmedRegion TrimmedSaveRegion(int32_t n, int32_t sourceWidth, int32_t sourceHeight) {
    // Centres a side but keeps the start inside the work area: with n 512, a side of 300 starts at
    // 106, while 600 gives -44, raised to 0, and extent then cuts the length to 512.
    auto corner = [n](int32_t side) {
        int32_t start = (n - side) / 2;
        if (start < 0) start = 0;
        if (start > n - 1) start = n - 1;
        return start;
    };
    auto extent = [n](int32_t start, int32_t side) {
        if (side < 0) side = 0;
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

namespace {

// The internal or trimmed region of rows stride bytes apart holding pixels of pixelBytes.
SaveRegion RenderedRegion(const Picture& picture, const uint8_t* rows, size_t stride, size_t pixelBytes,
                          int32_t mode) {
    const int32_t n = picture.workSize;
    if (mode == saveInternal) return {rows, stride, n, n, stride == BmpRowBytes(n)};
    const TrimmedRegion t = TrimmedSaveRegion(n, picture.sourceWidth, picture.sourceHeight);
    // Rows run bottom up, so y0 counts from the bottom row. The stride stays that of the whole
    // work area, whatever the trimmed width.
    return {rows + size_t(t.y0) * stride + pixelBytes * size_t(t.x0), stride, t.width, t.height, false};
}

} // namespace

Result RegionOfMode(const Picture& picture, const View* view, int32_t mode, SaveRegion& region) {
    const int32_t n = picture.workSize;
    switch (mode) {
    case saveInternal:
    case saveTrimmed:
        if (!picture.renderedPixels) return Result(WriteError::nothingToWrite);
        region = RenderedRegion(picture, picture.renderedPixels, RenderStride(n), 3, mode);
        return {};
    case saveVisible:
        if (!view || !view->viewPixels) return Result(WriteError::noView);
        region = {view->viewPixels, ViewRowBytes(view->viewWidth), view->viewWidth,
                  view->viewHeight, true};
        return {};
    default:
        return Result(WriteError::nothingToWrite);
    }
}

SaveRegion DeepViewRegion(const uint16_t* pixels, int32_t width, int32_t height) {
    return {reinterpret_cast<const uint8_t*>(pixels), sizeof(uint16_t) * DeepRowSamples(width), width, height, false,
            16};
}

Result DeepRegionOfMode(const Picture& picture, const std::vector<uint16_t>& rows, int32_t mode, SaveRegion& region) {
    const int32_t n = picture.workSize;
    // The vector must hold exactly n rows, since the offsets computed below rely on that size.
    if ((mode != saveInternal && mode != saveTrimmed) || rows.size() != DeepRowSamples(n) * size_t(n))
        return Result(WriteError::nothingToWrite);
    region = RenderedRegion(picture, reinterpret_cast<const uint8_t*>(rows.data()),
                            sizeof(uint16_t) * DeepRowSamples(n), 3 * sizeof(uint16_t), mode);
    region.bitsPerChannel = 16;
    return {};
}
