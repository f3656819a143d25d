/*
 * Works out the main window's rectangles from the client size, the bar sizes and the settings,
 * without touching a window. The left panel is stacked upwards from the status bar: effect list,
 * two preset rows, value boxes, apply button, and the sliders take the height left below the
 * toolbar.
 */
#include "mainwindow/layout.h"

namespace {

LayoutRect Span(int left, int top, int right, int bottom) {
    return LayoutRect{left, top, right - left, bottom - top};
}

} // namespace

MainWindowLayout ComputeMainWindowLayout(int clientWidth, int clientHeight, int statusBarHeight,
                                         int vScrollWidth, int hScrollHeight,
                                         const Settings& layoutSettings) {
    const Settings& s = layoutSettings;
    const int cw = clientWidth, ch = clientHeight, sh = statusBarHeight;
    const int vw = vScrollWidth, hh = hScrollHeight;
    const int P = s.panelWidth, T = s.toolbarHeight;
    const int mx = s.presetMarginX, my = s.presetMarginY;
    const int rh = s.presetRowHeight, lh = s.effectListHeight;

    MainWindowLayout layout{};
    layout.viewArea = LayoutRect{P, T, cw - P - vw, ch - T - sh - hh};
    layout.statusBar = LayoutRect{0, ch - sh, cw, sh};
    layout.viewScrollV = LayoutRect{cw - vw, T, vw, ch - T - hh - sh};
    layout.viewScrollH = LayoutRect{P, ch - hh - sh, cw - P - vw, hh};
    layout.scrollCorner = LayoutRect{cw - vw, ch - sh - hh, vw, hh};

    // Eight edges bound seven columns. Multiplying before dividing spreads the remainder, so
    // neighbours share an edge: with P 200 and mx 4 they are 4, 31, 58, 86, 113, 141, 168 and 196.
    for (int k = 0; k <= 7; ++k) layout.presetColumns[k] = mx + ((P - mx - mx) * k) / 7;
    const int* x = layout.presetColumns;
    const int y1 = ch - sh - my - lh - 2 * rh, y2 = y1 + rh, y3 = y2 + rh;
    for (int k = 0; k < 7; ++k) {
        layout.presetRow1[k] = Span(x[k], y1, x[k + 1], y2);
        layout.presetRow2[k] = Span(x[k], y2, x[k + 1], y3);
    }
    // This height covers the dropped list; the closed row's share of the panel is lh, already
    // taken off in y1.
    layout.effectList = LayoutRect{x[0], y3, x[7] - x[0], effectListDroppedHeight};
    layout.effectListItemHeight = lh - 4;

    for (int k = 0; k <= 5; ++k) layout.panelColumns[k] = (P * k) / 5;
    const int* p = layout.panelColumns;
    // Added to the slider's top, T + sliderTopMargin, this ends 2 pixels above sliderCellsBottom.
    // A height added to the stack below must be taken off here, in ye and in presetGroupTop alike.
    const int sliderHeight = ch - T - sh - 2 * my - lh - 2 * rh - s.valueBoxHeight -
                             s.applyButtonHeight - s.sliderTopMargin - 2;
    const int ye = ch - sh - 2 * my - lh - 2 * rh - s.valueBoxHeight;
    for (int k = 0; k < 5; ++k) {
        layout.sliders[k] =
            LayoutRect{p[k] + 2, T + s.sliderTopMargin, p[k + 1] - p[k] - 4, sliderHeight};
        layout.valueBoxes[k] = LayoutRect{p[k], ye, p[k + 1] - p[k], s.valueBoxHeight - 2};
    }
    layout.applyValuesButton = LayoutRect{0, ye - s.applyButtonHeight, P, s.applyButtonHeight};

    layout.sliderCellsBottom = ye - s.applyButtonHeight;
    layout.presetGroupTop = ch - sh - 2 * my - lh - 2 * rh;
    layout.statusBarTop = ch - sh;
    return layout;
}

// Slots count from 0 and touch: at a width of 60, slot 2 starts at 120.
LayoutRect BigButtonRect(int slot, const Settings& layoutSettings) {
    const int B = layoutSettings.bigButtonWidth;
    return LayoutRect{slot * B, 2, B, layoutSettings.toolbarHeight - 4};
}
