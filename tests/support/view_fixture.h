#pragma once
// A loaded picture without the loaders: the three target buffers of an N x N work area,
// renderedPixels holding a pattern whose every pixel differs from its neighbours, and a
// display bitmap of a chosen size.
#include <array>
#include <cstdint>

#include "support/test_support.h"

using Pixel = std::array<uint8_t, 3>;

class ViewTest : public EngineTest {
protected:
    void LoadPattern(int n);
    void MakeViewBitmap(int width, int height);
    static Pixel PatternAt(int x, int y);
    static Pixel RenderedAt(int x, int y);
    static Pixel ViewAt(int x, int y);
    static Pixel CheckerAt(int x, int y);
    // The work-area point at the view's centre.
    static double CentreX();
    static double CentreY();
};
