/*
 * Computes the main window's rectangles and painting coordinates from the client size and the
 * settings, without touching a window. The panel fills the left side below the toolbar and the
 * view takes the rest. The panel's lower groups are stacked upwards from the status bar, and the
 * sliders get the height left over. Sums stay in 64 bits until Rect or Clamped stores them.
 */
#include "window/layout.h"

#include <algorithm>
#include <cstdint>

namespace {

// A damaged settings file may hold any 32-bit values, so every sum is taken in 64 bits
// and only the result is brought into range.
int Clamped(int64_t value) { return int(std::clamp<int64_t>(value, -layoutCoordinateLimit, layoutCoordinateLimit)); }

LayoutRect Rect(int64_t x, int64_t y, int64_t width, int64_t height) {
    return LayoutRect{Clamped(x), Clamped(y), Clamped(width), Clamped(height)};
}

// The size comes from the edges before they are clamped, so limiting a position does not distort
// it.
LayoutRect Span(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    return Rect(left, top, right - left, bottom - top);
}

} // namespace

MainWindowLayout ComputeMainWindowLayout(int clientWidth, int clientHeight, int statusBarHeight,
                                         int vScrollWidth, int hScrollHeight,
                                         const Settings& layoutSettings) {
    const Settings& s = layoutSettings;
    const int64_t cw = clientWidth, ch = clientHeight, sh = statusBarHeight;
    const int64_t vw = vScrollWidth, hh = hScrollHeight;
    const int64_t P = s.panelWidth, T = s.toolbarHeight;
    const int64_t mx = s.presetMarginX, my = s.presetMarginY;
    const int64_t rh = s.presetRowHeight, lh = s.effectListHeight;
    const int64_t valueBoxHeight = s.valueBoxHeight, applyButtonHeight = s.applyButtonHeight;
    const int64_t sliderTopMargin = s.sliderTopMargin;

    MainWindowLayout layout{};
    layout.viewArea = Rect(P, T, cw - P - vw, ch - T - sh - hh);
    layout.statusBar = Rect(0, ch - sh, cw, sh);
    layout.viewScrollV = Rect(cw - vw, T, vw, ch - T - hh - sh);
    layout.viewScrollH = Rect(P, ch - hh - sh, cw - P - vw, hh);
    layout.scrollCorner = Rect(cw - vw, ch - sh - hh, vw, hh);

    // Eight edges bound seven cells. Multiplying before dividing spreads the remainder and makes
    // the last edge exactly P - mx: P = 200 and mx = 5 give 5, 32, 59, 86, 113, 140, 167, 195.
    int64_t x[8];
    for (int k = 0; k <= 7; ++k) {
        x[k] = mx + ((P - mx - mx) * k) / 7;
        layout.presetColumns[k] = Clamped(x[k]);
    }
    // Counted up from the bottom: ch = 600, sh = 20, my = 4, lh = rh = 20 give rows at 516 and 536
    // and the list at 556, ending my above the status bar.
    const int64_t y1 = ch - sh - my - lh - 2 * rh, y2 = y1 + rh, y3 = y2 + rh;
    for (int k = 0; k < 7; ++k) {
        layout.presetRow1[k] = Span(x[k], y1, x[k + 1], y2);
        layout.presetRow2[k] = Span(x[k], y2, x[k + 1], y3);
    }
    layout.effectList = Rect(x[0], y3, x[7] - x[0], effectListDroppedHeight);
    layout.effectListItemHeight = Clamped(lh - 4);

    int64_t p[6];
    for (int k = 0; k <= 5; ++k) {
        p[k] = (P * k) / 5;
        layout.panelColumns[k] = Clamped(p[k]);
    }
    // The final 2 ends the sliders two pixels above the apply button.
    const int64_t sliderHeight = ch - T - sh - 2 * my - lh - 2 * rh - valueBoxHeight -
                                 applyButtonHeight - sliderTopMargin - 2;
    const int64_t ye = ch - sh - 2 * my - lh - 2 * rh - valueBoxHeight;
    for (int k = 0; k < 5; ++k) {
        layout.sliders[k] = Rect(p[k] + 2, T + sliderTopMargin, p[k + 1] - p[k] - 4, sliderHeight);
        layout.valueBoxes[k] = Rect(p[k], ye, p[k + 1] - p[k], valueBoxHeight - 2);
    }
    layout.applyValuesButton = Rect(0, ye - applyButtonHeight, P, applyButtonHeight);

    layout.sliderCellsBottom = Clamped(ye - applyButtonHeight);
    // Equals y1 - my, which is also where the value boxes' band ends.
    layout.presetGroupTop = Clamped(ch - sh - 2 * my - lh - 2 * rh);
    layout.statusBarTop = Clamped(ch - sh);
    layout.panelWidth = Clamped(P);
    layout.toolbarHeight = Clamped(T);
    layout.presetMarginX = Clamped(mx);
    layout.presetMarginY = Clamped(my);
    return layout;
}

LayoutRect BigButtonRect(int slot, const Settings& layoutSettings) {
    const int64_t B = layoutSettings.bigButtonWidth;
    return Rect(slot * B, 2, B, int64_t(layoutSettings.toolbarHeight) - 4);
}
