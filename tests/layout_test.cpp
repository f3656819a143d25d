#include "mainwindow/layout.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

void ExpectRect(const LayoutRect& r, int x, int y, int width, int height) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, width);
    EXPECT_EQ(r.height, height);
}

class LayoutTest : public EngineTest {};

TEST_F(LayoutTest, DefaultSettingsAt800By600) {
    const MainWindowLayout l = ComputeMainWindowLayout(800, 600, 20, 16, 16, settings);

    ExpectRect(l.viewArea, 180, 64, 604, 500);
    ExpectRect(l.statusBar, 0, 580, 800, 20);
    ExpectRect(l.viewScrollV, 784, 64, 16, 500);
    ExpectRect(l.viewScrollH, 180, 564, 604, 16);
    ExpectRect(l.scrollCorner, 784, 564, 16, 16);

    const int panel[6] = {0, 36, 72, 108, 144, 180};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(l.panelColumns[k], panel[k]);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        ExpectRect(l.sliders[k], panel[k] + 2, 84, 32, 386);
        ExpectRect(l.valueBoxes[k], panel[k], 492, 36, 20);
    }
    ExpectRect(l.applyValuesButton, 0, 472, 180, 20);

    const int edges[8] = {3, 27, 52, 77, 102, 127, 152, 177};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(l.presetColumns[k], edges[k]);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        ExpectRect(l.presetRow1[k], edges[k], 517, edges[k + 1] - edges[k], 20);
        ExpectRect(l.presetRow2[k], edges[k], 537, edges[k + 1] - edges[k], 20);
    }
    ExpectRect(l.effectList, 3, 557, 174, 480);
    EXPECT_EQ(l.effectListItemHeight, 16);
    // The effect list row ends a margin above the status bar.
    EXPECT_EQ(l.effectList.y + settings.effectListHeight, 600 - 20 - 3);

    EXPECT_EQ(l.sliderCellsBottom, 472);
    EXPECT_EQ(l.presetGroupTop, 514);
    EXPECT_EQ(l.statusBarTop, 580);
}

// Every layout size different from the others and no division exact, so a swapped field
// or a division taken before its product shows.
TEST_F(LayoutTest, DistinctSizesAndTruncatingDivisions) {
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
    const MainWindowLayout l = ComputeMainWindowLayout(700, 500, 22, 17, 15, settings);

    ExpectRect(l.viewArea, 183, 50, 500, 413);
    ExpectRect(l.statusBar, 0, 478, 700, 22);
    ExpectRect(l.viewScrollV, 683, 50, 17, 413);
    ExpectRect(l.viewScrollH, 183, 463, 500, 15);
    ExpectRect(l.scrollCorner, 683, 463, 17, 15);

    const int panel[6] = {0, 36, 73, 109, 146, 183};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(l.panelColumns[k], panel[k]);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        ExpectRect(l.sliders[k], panel[k] + 2, 67, panel[k + 1] - panel[k] - 4, 291);
        ExpectRect(l.valueBoxes[k], panel[k], 383, panel[k + 1] - panel[k], 17);
    }
    ExpectRect(l.applyValuesButton, 0, 360, 183, 23);

    const int edges[8] = {5, 29, 54, 79, 103, 128, 153, 178};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(l.presetColumns[k], edges[k]);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        ExpectRect(l.presetRow1[k], edges[k], 406, edges[k + 1] - edges[k], 21);
        ExpectRect(l.presetRow2[k], edges[k], 427, edges[k + 1] - edges[k], 21);
    }
    ExpectRect(l.effectList, 5, 448, 173, 480);
    EXPECT_EQ(l.effectListItemHeight, 22);

    EXPECT_EQ(l.sliderCellsBottom, 360);
    EXPECT_EQ(l.presetGroupTop, 402);
    EXPECT_EQ(l.statusBarTop, 478);
    ExpectRect(BigButtonRect(3, settings), 210, 2, 70, 46);
}

} // namespace
