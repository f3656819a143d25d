/*
 * Sets up picture and bitmap buffers by hand and reads single pixels back, so a test can compare
 * what was drawn with what was put in. Writers and readers share the row sizes, RenderStride for
 * the picture and ViewRowBytes for the bitmap. The readers check no bounds, so LoadPattern or
 * MakeViewBitmap has to run first.
 */
#include "support/view_fixture.h"

#include <cmath>
#include <cstring>


// Stores new pointers over the old ones without releasing them, so a picture is reset before it is
// loaded again.
void LoadPattern(Picture& picture, int n) {
    picture.workSize = n;
    picture.workPlane = static_cast<float*>(AllocateZeroed(PlaneBytes(n)));
    picture.targetPixels = static_cast<uint8_t*>(AllocateZeroed(ColourBufferBytes(n)));
    picture.renderedPixels = static_cast<uint8_t*>(AllocateZeroed(RenderStride(n) * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const Pixel p = PatternAt(x, y);
            std::memcpy(picture.renderedPixels + y * RenderStride(n) + 3 * x, p.data(), 3);
        }
}

void MakeViewBitmap(View& view, int width, int height) {
    ReleaseBuffer(view.viewPixels);
    view.viewPixels = static_cast<uint8_t*>(AllocateZeroed(ViewRowBytes(width) * height));
    view.viewWidth = width;
    view.viewHeight = height;
}

// The bytes wrap at 256, so pixels 256 apart on an axis are equal: (300, 2) gives 44, 2, 79.
Pixel PatternAt(int x, int y) {
    return {uint8_t(x), uint8_t(y), uint8_t(x * 7 + y * 13 + 1)};
}

Pixel RenderedPixel(const Picture& picture, int x, int y) {
    const uint8_t* p = picture.renderedPixels + y * RenderStride(picture.workSize) + 3 * x;
    return {p[0], p[1], p[2]};
}

Pixel ViewPixel(const View& view, int x, int y) {
    const uint8_t* p = view.viewPixels + y * ViewRowBytes(view.viewWidth) + 3 * x;
    return {p[0], p[1], p[2]};
}

Pixel CheckerAt(int x, int y) {
    const uint8_t v = (x / 8 + y / 8) % 2 == 0 ? 232 : 255;
    return {v, v, v};
}

// One work pixel spans 2^zoomExponent view pixels: at -2 a width of 256 covers 1024, so the centre
// lies 512 past viewX.
double CentreX(const View& view) {
    return view.viewX + (view.viewWidth / std::ldexp(1.0, view.zoomExponent)) / 2;
}

double CentreY(const View& view) {
    return view.viewY + (view.viewHeight / std::ldexp(1.0, view.zoomExponent)) / 2;
}

void ViewTest::LoadPattern(int n) { ::LoadPattern(workspace.picture, n); }
void ViewTest::MakeViewBitmap(int width, int height) { ::MakeViewBitmap(workspace.view, width, height); }
Pixel ViewTest::RenderedAt(int x, int y) { return RenderedPixel(workspace.picture, x, y); }
Pixel ViewTest::ViewAt(int x, int y) { return ViewPixel(workspace.view, x, y); }
double ViewTest::CentreX() { return ::CentreX(workspace.view); }
double ViewTest::CentreY() { return ::CentreY(workspace.view); }
