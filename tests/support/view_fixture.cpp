#include "support/view_fixture.h"

#include <cmath>
#include <cstring>

#include "window/workspace.h"

void ViewTest::LoadPattern(int n) {
    workspace.picture.workSize = n;
    workspace.picture.workPlane = static_cast<float*>(AllocateZeroed(PlaneBytes(n)));
    workspace.picture.targetPixels = static_cast<uint8_t*>(AllocateZeroed(ColourBufferBytes(n)));
    workspace.picture.renderedPixels = static_cast<uint8_t*>(AllocateZeroed(RenderStride(n) * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const Pixel p = PatternAt(x, y);
            std::memcpy(workspace.picture.renderedPixels + y * RenderStride(n) + 3 * x, p.data(), 3);
        }
}

void ViewTest::MakeViewBitmap(int width, int height) {
    ReleaseBuffer(workspace.view.viewPixels);
    workspace.view.viewPixels = static_cast<uint8_t*>(AllocateZeroed(ViewRowBytes(width) * height));
    workspace.view.viewWidth = width;
    workspace.view.viewHeight = height;
}

Pixel ViewTest::PatternAt(int x, int y) {
    return {uint8_t(x), uint8_t(y), uint8_t(x * 7 + y * 13 + 1)};
}

Pixel ViewTest::RenderedAt(int x, int y) {
    const uint8_t* p = workspace.picture.renderedPixels + y * RenderStride(workspace.picture.workSize) + 3 * x;
    return {p[0], p[1], p[2]};
}

Pixel ViewTest::ViewAt(int x, int y) {
    const uint8_t* p = workspace.view.viewPixels + y * ViewRowBytes(workspace.view.viewWidth) + 3 * x;
    return {p[0], p[1], p[2]};
}

Pixel ViewTest::CheckerAt(int x, int y) {
    const uint8_t v = (x / 8 + y / 8) % 2 == 0 ? 232 : 255;
    return {v, v, v};
}

double ViewTest::CentreX() {
    return workspace.view.viewX + (workspace.view.viewWidth / std::ldexp(1.0, workspace.view.zoomExponent)) / 2;
}

double ViewTest::CentreY() {
    return workspace.view.viewY + (workspace.view.viewHeight / std::ldexp(1.0, workspace.view.zoomExponent)) / 2;
}
