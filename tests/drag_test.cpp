/*
 * Tests dragging the picture in the main window: which presses start a drag, and how the cursor's
 * way becomes the picture's shift. The fixture computes a fixed layout, and its helpers turn view
 * pixels into the client coordinates that a mouse message would carry. StartDrag records the start
 * in the DragState, ShiftForCursor derives the shift from that start, and EndDrag does so a last
 * time and clears the dragging flag.
 */
#include "window/drag.h"

#include "window/window_settings.h"
#include "window/layout.h"
#include "window/view_bitmap.h"
#include "support/view_fixture.h"

namespace {

// The default window at 800 x 600: view area (180, 64) of 604 x 500.
class DragTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp(); // the default settings first
        layout = ComputeMainWindowLayout(800, 600, 20, 16, 16, settings);
    }
    void ShowPicture(int n) {
        LoadPattern(n);
        ResizeViewBitmap(state, layout.viewArea.width, layout.viewArea.height);
    }
    // Client coordinates of view pixel (u, v), v counted from the bottom as the hit test does.
    int ClientX(int u) const { return layout.viewArea.x + u; }
    // Client y grows downwards: v = 250 becomes 64 + 500 - 250 = 314.
    int ClientY(int v) const { return layout.viewArea.y + layout.viewArea.height - v; }

    MainWindowLayout layout;
    DragState drag;
};

TEST_F(DragTest, DraggingShiftsThePictureWithTheCursor) {
    ShowPicture(256);
    const int x = ClientX(300), y = ClientY(250);
    ASSERT_TRUE(StartDrag(drag, workspace, layout, x, y));
    EXPECT_EQ(drag.dragging, 1);

    // The horizontal shift falls as the cursor goes right: 0 - 10 wraps to 246 in a work size of
    // 256. The vertical one grows as it goes down.
    ShiftForCursor(drag, workspace, x + 10, y + 5);
    EXPECT_EQ(workspace.shiftX, 246);
    EXPECT_EQ(workspace.shiftY, 5);

    // Back at the starting point both shifts are 0 again, since they are measured from the start
    // and not added up move by move.
    EndDrag(drag, workspace, x, y);
    EXPECT_EQ(drag.dragging, 0);
    EXPECT_EQ(workspace.shiftX, 0);
    EXPECT_EQ(workspace.shiftY, 0);
}

TEST_F(DragTest, ShiftWrapsToANonNegativeRemainder) {
    workspace.picture.workSize = 64;
    struct Case { int startShift, dx, dy, shiftX, shiftY; };
    // With a work size of 64, 0 + 70 leaves 6 and 0 - 70 leaves 58. In the last case 2000000001
    // leaves 1, so both shifts go from 63 to 62.
    for (const Case c : {Case{0, -70, 0, 6, 0}, Case{0, 70, 0, 58, 0}, Case{10, 0, -75, 10, 63},
                         Case{63, 2000000001, -2000000001, 62, 62}}) {
        const DragState from{1, 0, 0, c.startShift, c.startShift};
        ShiftForCursor(from, workspace, c.dx, c.dy);
        EXPECT_EQ(workspace.shiftX, c.shiftX) << c.dx;
        EXPECT_EQ(workspace.shiftY, c.shiftY) << c.dy;
    }
}

TEST_F(DragTest, OnlyPressesOnThePictureStartADrag) {
    // (604 - 64) / 2 = 270 and (500 - 64) / 2 = 218 are the first column and row.
    ShowPicture(64); // centred: view columns 270..333, rows 218..281
    struct Case { int u, v; bool starts; };
    for (const Case c : {Case{302, 250, true}, Case{270, 218, true}, Case{333, 281, true},
                         Case{269, 250, false}, Case{334, 250, false}, Case{100, 250, false},
                         Case{500, 250, false}, Case{302, 217, false}, Case{302, 282, false},
                         Case{-20, 250, false}}) {
        drag = DragState{};
        EXPECT_EQ(StartDrag(drag, workspace, layout, ClientX(c.u), ClientY(c.v)), c.starts) << c.u << "," << c.v;
        EXPECT_EQ(drag.dragging, c.starts ? 1 : 0);
    }
}

TEST_F(DragTest, PressesFollowTheZoomedPicture) {
    ShowPicture(64);
    workspace.view.zoomExponent = 2; // 256 view pixels from column 174
    // In picture pixels: 174 view pixels / 4 = 43.5.
    workspace.view.viewX = -43.5;
    workspace.view.viewY = -30;
    EXPECT_FALSE(PressHitsPicture(workspace, layout, ClientX(173), ClientY(200)));
    EXPECT_TRUE(PressHitsPicture(workspace, layout, ClientX(174), ClientY(200)));
    EXPECT_TRUE(PressHitsPicture(workspace, layout, ClientX(429), ClientY(200)));
    EXPECT_FALSE(PressHitsPicture(workspace, layout, ClientX(430), ClientY(200)));
}

TEST_F(DragTest, NothingStartsWithoutPictureOrBitmap) {
    ResizeViewBitmap(state, layout.viewArea.width, layout.viewArea.height);
    EXPECT_FALSE(StartDrag(drag, workspace, layout, ClientX(302), ClientY(250)));
    ShowPicture(64);
    // The picture stays loaded here, so the missing bitmap alone must stop the drag.
    ReleaseBuffer(workspace.view.viewPixels);
    EXPECT_FALSE(StartDrag(drag, workspace, layout, ClientX(302), ClientY(250)));
    EXPECT_EQ(drag.dragging, 0);
}

} // namespace
