/*
 * Compares the computed main window geometry with coordinates worked out by hand, once for the
 * fixture's settings and once for deliberately uneven ones. Each test pairs a computed layout with
 * an ExpectedLayout and hands both to ExpectLayout, which checks rectangles through ExpectRect.
 * The expected values give only the edges and rows of repeated cells; ExpectLayout derives each
 * slider, value box and preset rectangle from them. Settings must be changed before the layout is
 * computed.
 */
#include "window/layout.h"
#include "window/window_settings.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

struct Rect {
    int x, y, width, height;
};

void ExpectRect(const LayoutRect& r, const Rect& want) {
    EXPECT_EQ(r.x, want.x);
    EXPECT_EQ(r.y, want.y);
    EXPECT_EQ(r.width, want.width);
    EXPECT_EQ(r.height, want.height);
}

// Every place of one layout, worked out by hand.
struct ExpectedLayout {
    // The tests fill this struct by position, so reordering members silently changes what each
    // number means.
    Rect viewArea, statusBar, viewScrollV, viewScrollH, scrollCorner;
    int panel[6];
    // valueBoxHeight is the height of the box itself, not the setting: a setting of 19 gives 17
    // here.
    int sliderTop, sliderHeight, valueBoxTop, valueBoxHeight;
    Rect applyValuesButton;
    int presetEdges[8];
    int presetRow1Top, presetRowHeight;
    Rect effectList;
    int effectListItemHeight;
    int sliderCellsBottom, presetGroupTop, statusBarTop;
};

void ExpectLayout(const MainWindowLayout& l, const ExpectedLayout& want) {
    ExpectRect(l.viewArea, want.viewArea);
    ExpectRect(l.statusBar, want.statusBar);
    ExpectRect(l.viewScrollV, want.viewScrollV);
    ExpectRect(l.viewScrollH, want.viewScrollH);
    ExpectRect(l.scrollCorner, want.scrollCorner);

    const int* p = want.panel;
    for (int k = 0; k < 6; ++k) EXPECT_EQ(l.panelColumns[k], p[k]);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        // Sliders are inset 2 on each side of their column: edges 36 and 72 give x 38 and width
        // 32. Value boxes take the full column.
        ExpectRect(l.sliders[k], {p[k] + 2, want.sliderTop, p[k + 1] - p[k] - 4, want.sliderHeight});
        ExpectRect(l.valueBoxes[k], {p[k], want.valueBoxTop, p[k + 1] - p[k], want.valueBoxHeight});
    }
    ExpectRect(l.applyValuesButton, want.applyValuesButton);

    const int* x = want.presetEdges;
    const int y1 = want.presetRow1Top, rh = want.presetRowHeight;
    for (int k = 0; k < 8; ++k) EXPECT_EQ(l.presetColumns[k], x[k]);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        // Neighbouring cells share an edge, so rounding leaves no gap: the edges 3, 27, 52 give
        // widths 24 and 25. The second row starts exactly where the first ends.
        ExpectRect(l.presetRow1[k], {x[k], y1, x[k + 1] - x[k], rh});
        ExpectRect(l.presetRow2[k], {x[k], y1 + rh, x[k + 1] - x[k], rh});
    }
    ExpectRect(l.effectList, want.effectList);
    EXPECT_EQ(l.effectListItemHeight, want.effectListItemHeight);

    EXPECT_EQ(l.sliderCellsBottom, want.sliderCellsBottom);
    EXPECT_EQ(l.presetGroupTop, want.presetGroupTop);
    EXPECT_EQ(l.statusBarTop, want.statusBarTop);
}

class LayoutTest : public EngineTest {};

TEST_F(LayoutTest, DefaultSettingsAt800By600) {
    // The view area is what remains: 800 - 180 - 16 = 604 wide and 600 - 64 - 20 - 16 = 500 high.
    const MainWindowLayout l = ComputeMainWindowLayout(800, 600, 20, 16, 16, settings);
    ExpectLayout(l, ExpectedLayout{
                        {180, 64, 604, 500}, {0, 580, 800, 20}, {784, 64, 16, 500},
                        {180, 564, 604, 16}, {784, 564, 16, 16},
                        {0, 36, 72, 108, 144, 180}, 84, 386, 492, 20,
                        {0, 472, 180, 20},
                        {3, 27, 52, 77, 102, 127, 152, 177}, 517, 20,
                        {3, 557, 174, 480}, 16,
                        472, 514, 580,
                    });
    // The effect list row ends a margin above the status bar.
    EXPECT_EQ(l.effectList.y + settings.effectListHeight, 600 - 20 - 3);
}

// Every layout size different from the others and no division exact, so a swapped field
// or a division taken before its product shows.
TEST_F(LayoutTest, DistinctSizesAndTruncatingDivisions) {
    // Column 3 shows the order of operations: 183 * 3 / 5 is 109, while 183 / 5 * 3 would be 108.
    settings.panelWidth = 183;
    settings.toolbarHeight = 50;
    settings.bigButtonWidth = 70;
    settings.sliderTopMargin = 17;
    settings.applyButtonHeight = 23;
    settings.valueBoxHeight = 19;
    settings.presetMarginY = 4;
    settings.presetMarginX = 5;
    settings.presetRowHeight = 21;
    settings.effectListHeight = 26;
    ExpectLayout(ComputeMainWindowLayout(700, 500, 22, 17, 15, settings),
                 ExpectedLayout{
                     {183, 50, 500, 413}, {0, 478, 700, 22}, {683, 50, 17, 413},
                     {183, 463, 500, 15}, {683, 463, 17, 15},
                     {0, 36, 73, 109, 146, 183}, 67, 291, 383, 17,
                     {0, 360, 183, 23},
                     {5, 29, 54, 79, 103, 128, 153, 178}, 406, 21,
                     {5, 448, 173, 480}, 22,
                     360, 402, 478,
                 });
    // Slot 3 starts at 3 * 70 = 210; the height is the toolbar's 50 less 2 above and 2 below.
    ExpectRect(BigButtonRect(3, settings), {210, 2, 70, 46});
}

} // namespace
