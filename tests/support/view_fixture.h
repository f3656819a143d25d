#pragma once
// A loaded picture without the loaders: the three target buffers of an N x N work area,
// renderedPixels holding a pattern whose every pixel differs from its neighbours, and a
// display bitmap of a chosen size; on a picture and view of the test's own or on the window's.
#include <array>
#include <cstdint>

#include "image/picture.h"
#include "image/view.h"
#include "support/test_support.h"

using Pixel = std::array<uint8_t, 3>;

void LoadPattern(Picture& picture, int n);
// Gives back the view's earlier bitmap, if any.
void MakeViewBitmap(View& view, int width, int height);
Pixel PatternAt(int x, int y);
Pixel RenderedPixel(const Picture& picture, int x, int y);
Pixel ViewPixel(const View& view, int x, int y);
Pixel CheckerAt(int x, int y);
// The work-area point at the view's centre.
double CentreX(const View& view);
double CentreY(const View& view);

// The same on the window's workspace.
class ViewTest : public EngineTest {
protected:
    void LoadPattern(int n);
    void MakeViewBitmap(int width, int height);
    Pixel RenderedAt(int x, int y);
    Pixel ViewAt(int x, int y);
    double CentreX();
    double CentreY();
};
