#include <gtest/gtest.h>

#include <climits>

#include "window/window_settings.h"
#include "window/window_placement.h"

namespace {

struct PlacementCase {
    int32_t x, y, width, height;             // saved
    int32_t wantX, wantY, wantWidth, wantHeight;
};

class WindowPlacementCases : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacementCases, ClampsOnto1280x1024) {
    const PlacementCase& c = GetParam();
    Settings record{};
    record.windowX = c.x;
    record.windowY = c.y;
    record.windowWidth = c.width;
    record.windowHeight = c.height;
    ClampWindowToScreen(record, 1280, 1024);
    EXPECT_EQ(record.windowX, c.wantX);
    EXPECT_EQ(record.windowY, c.wantY);
    EXPECT_EQ(record.windowWidth, c.wantWidth);
    EXPECT_EQ(record.windowHeight, c.wantHeight);
}

INSTANTIATE_TEST_SUITE_P(
    SavedRectangles, WindowPlacementCases,
    ::testing::Values(
        PlacementCase{100, 50, 800, 600, 100, 50, 800, 600},
        PlacementCase{5000, 3000, 800, 600, 0, 0, 800, 600},
        // An edge exactly on the screen's size is kept.
        PlacementCase{1280, 1024, 800, 600, 1280, 1024, 800, 600},
        PlacementCase{-200, -100, 600, 400, -200, -100, 600, 400},
        PlacementCase{-601, -401, 600, 400, 0, 0, 600, 400},
        // A far edge exactly at 0 is still on the screen.
        PlacementCase{-600, -400, 600, 400, -600, -400, 600, 400},
        // The far edge uses the saved size before it is enlarged to the minimum.
        PlacementCase{-300, -200, 160, 24, 0, 0, 600, 400},
        // What the system reports for a minimised window.
        PlacementCase{-32000, -32000, 160, 28, 0, 0, 600, 400},
        PlacementCase{INT_MIN, INT_MIN, INT_MIN, INT_MIN, 0, 0, 600, 400},
        PlacementCase{-10, -10, INT_MAX, INT_MAX, -10, -10, INT_MAX, INT_MAX}));

} // namespace
