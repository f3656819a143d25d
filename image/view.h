#pragma once
// A view onto a picture's rendered pixels: the display bitmap, its zoom and where it looks.
#include <cstdint>

struct View {
    uint8_t* viewPixels = nullptr; // viewHeight rows of ViewRowBytes(viewWidth); not owned
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    int32_t zoomExponent = 0;
    double viewX = 0.0; // work-area point at the view's bottom-left corner
    double viewY = 0.0;
};
