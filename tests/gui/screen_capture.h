#pragma once
// What the screen shows: a window's client area saved as a 24-bit BMP, and its pixels.
#include <windows.h>

#include <string>
#include <vector>

struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels; // top row first

    COLORREF At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    // Whether any pixel of the rectangle (client coordinates of the capture) has this colour.
    bool Contains(const RECT& area, COLORREF colour) const;
};

ScreenPixels CaptureClientArea(HWND window);
// Once the window and its children have nothing left to paint and the screen shows the same
// twice in a row: Wine hands what was painted to the X server some time after the painting.
ScreenPixels CaptureAfterRepaint(HWND window);
bool SaveAsBmp(const ScreenPixels& shot, const std::string& path);
