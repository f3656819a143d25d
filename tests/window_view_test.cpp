// The window's view steps: the scroll bars and the view's repaint, scrolling and zooming with
// the zoom dialog, on the window's workspace.
#include <cmath>
#include <cstring>

#include "window/window_settings.h"
#include "window/window_steps.h"
#include "window/layout.h"
#include "window/view_bitmap.h"
#include "engine/view_coordinates.h"
#include "window/view_scrolling.h"
#include "support/view_fixture.h"

namespace {

using WindowViewTest = ViewTest;

// The bars the view gives are set on the window, or both disabled.
TEST_F(WindowViewTest, RebuildSetsTheScrollBarsTheViewGives) {
    // Without a picture there is nothing to scroll. The set flags prove that the bars were really
    // written, as disabled alone could be their starting state.
    MakeViewBitmap(13, 20);
    RebuildView(state);
    EXPECT_TRUE(ui.horizontalBar.set && ui.verticalBar.set);
    EXPECT_FALSE(ui.horizontalBar.enabled || ui.verticalBar.enabled);

    // A bar of 32768 units over 1024 work pixels gives 32 units a pixel. At zoom 1 the 300 x 100
    // view shows 150 x 50 work pixels, so the pages are 4800 and 1600. Horizontally 100.25 * 32 =
    // 3208; vertically the rows above the view count: (1024 - 700 - 50) * 32 = 8768.
    LoadPattern(1024);
    MakeViewBitmap(300, 100);
    workspace.view.zoomExponent = 1;
    workspace.view.viewX = 100.25;
    workspace.view.viewY = 700;
    RebuildView(state);
    EXPECT_EQ(ui.horizontalBar.page, 4800);
    EXPECT_EQ(ui.horizontalBar.position, 3208);
    EXPECT_EQ(ui.verticalBar.page, 1600);
    EXPECT_EQ(ui.verticalBar.position, 8768);
    EXPECT_TRUE(ui.horizontalBar.enabled && ui.verticalBar.enabled);
}

// Ten screen pixels are 10 / 2^exponent work pixels of 32768 / n units each. For 512 at zoom 0
// that is 10 * 64 = 640, for 64 at zoom -1 it is 20 * 512 = 10240. For 8192 at zoom 8 it is about
// 0.16, raised to 1 so that a click still moves the bar.
TEST_F(WindowViewTest, ScrollLineStepIsTenScreenPixelsButAtLeastOneUnit) {
    struct Case { int n, exponent, step; };
    for (const Case c : {Case{512, 0, 640}, Case{8192, 8, 1}, Case{64, -1, 10240}}) {
        workspace.picture.workSize = c.n;
        workspace.view.zoomExponent = c.exponent;
        EXPECT_EQ(ScrollLineStep(workspace), c.step) << c.n << " at " << c.exponent;
    }
}

// The operations start from the bar reading passed in, not from the present view, and return the
// new position. With 512 work pixels a pixel is 64 units.
TEST_F(WindowViewTest, ScrollOperationsMoveTheViewWithinTheBar) {
    LoadPattern(512);
    MakeViewBitmap(256, 256);
    // The fields are the bar's maximum, page and position. A page of 16384 is the 256 visible
    // pixels times 64.
    const ScrollBarReading middle{32767, 16384, 8192};

    // 8192 + 640 = 8832, and 8832 / 64 = 138.
    EXPECT_EQ(ScrollLineRight(state, middle), 8832);
    EXPECT_EQ(workspace.view.viewX, 138);
    EXPECT_EQ(ScrollLineLeft(state, {32767, 16384, 300}), 0);
    EXPECT_EQ(workspace.view.viewX, 0);
    // 16000 + 640 passes the end and is held at 32767 - 16384 + 1 = 16384, the last position where
    // the page still fits.
    EXPECT_EQ(ScrollLineRight(state, {32767, 16384, 16000}), 16384);
    EXPECT_EQ(ScrollHorizontalThumb(state, middle, 4096), 4096);
    EXPECT_EQ(workspace.view.viewX, 64);

    // The vertical bar counts from the top: position 0 shows the top rows.
    EXPECT_EQ(ScrollVerticalThumb(state, middle, 0), 0);
    // viewY counts from the bottom, so the position is turned round: 512 - 256 - 0 = 256, and for
    // 8832 it is 512 - 256 - 138 = 118.
    EXPECT_EQ(workspace.view.viewY, 256);
    EXPECT_EQ(ScrollLineDown(state, middle), 8832);
    EXPECT_EQ(workspace.view.viewY, 118);
    EXPECT_EQ(ScrollLineUp(state, {32767, 16384, 640}), 0);
    EXPECT_EQ(workspace.view.viewY, 256);

    EXPECT_EQ(ui.Count(UiEventKind::invalidateView), 7);
    EXPECT_EQ(ui.verticalBar.position, 0); // rebuilt from the new view

    // Enlarged in a wide view: the vertical bar measures the view's own height.
    MakeViewBitmap(256, 128);
    workspace.view.zoomExponent = 1; // 64 work rows visible, a line is 320 units
    EXPECT_EQ(ScrollVerticalThumb(state, middle, 1024), 1024);
    // 1024 / 64 = 16 rows lie above the view and 128 / 2 = 64 are visible. Using the width would
    // subtract 128 instead of 64.
    EXPECT_EQ(workspace.view.viewY, 512 - 16 - 64);
    EXPECT_EQ(ScrollLineDown(state, {32767, 4096, 1024}), 1344);
    EXPECT_EQ(workspace.view.viewY, 512 - 21 - 64);
}

// The position comes back as it was passed in, so the bar stays where it is.
TEST_F(WindowViewTest, ScrollingWithoutDisplayBitmapChangesNothing) {
    LoadPattern(512);
    workspace.view.viewX = 7;
    EXPECT_EQ(ScrollLineRight(state, {32767, 16384, 8192}), 8192);
    EXPECT_EQ(workspace.view.viewX, 7);
    EXPECT_EQ(ui.Count(UiEventKind::invalidateView), 0);
}

// Without the right-button command no dialog opens and the direction is applied as one step. The
// centre is 300 + 128 = 428 across and 500 + 64 = 564 up.
TEST_F(WindowViewTest, LeftZoomKeepsTheCentreOfALargePicture) {
    LoadPattern(1024);
    MakeViewBitmap(256, 128);
    workspace.view.viewX = 300;
    workspace.view.viewY = 500;
    ChangeZoom(state, +1);
    EXPECT_EQ(workspace.view.zoomExponent, 1);
    // Zoom 1 shows 128 columns instead of 256, so the left edge moves in by half the difference,
    // 64.
    EXPECT_EQ(workspace.view.viewX, 300 + 256 * 0.25);
    EXPECT_EQ(CentreX(), 428);
    EXPECT_EQ(CentreY(), 564);
    ChangeZoom(state, -1);
    ChangeZoom(state, -1);
    EXPECT_EQ(workspace.view.zoomExponent, -1);
    EXPECT_EQ(CentreX(), 428);
    EXPECT_EQ(CentreY(), 564);
    EXPECT_EQ(ui.Count(UiEventKind::invalidateView), 3);
    EXPECT_EQ(ui.Count(UiEventKind::zoomDialog), 0);
}

// A choice of 0 means zoom 0 itself, and the +1 passed in is not applied. The centres are sums of
// small powers of two, for example 900 + 200 / 32 / 2 = 903.125, so exact comparison is sound.
TEST_F(WindowViewTest, ActualSizeFromTheDialogReturnsToZoomZeroAroundTheSameCentre) {
    for (const int exponent : {-3, 2, 5}) {
        SCOPED_TRACE(exponent);
        LoadPattern(2048);
        MakeViewBitmap(200, 100);
        workspace.view.zoomExponent = exponent;
        workspace.view.viewX = 900;
        workspace.view.viewY = 1000;
        const double cx = CentreX(), cy = CentreY();
        workspace.rightButtonCommand = 1;
        ui.zoomDialogResult = 1;
        ui.zoomChoice = 0;
        ChangeZoom(state, +1);
        EXPECT_EQ(workspace.view.zoomExponent, 0);
        EXPECT_EQ(CentreX(), cx);
        EXPECT_EQ(CentreY(), cy);
        // Gives the next round a fresh workspace before it loads its pattern again.
        ResetWorkspace();
    }
}

// The dialog's choice replaces the direction passed in: -2 wins over +1. The strict reduction
// choice goes to the settings, not to the workspace.
TEST_F(WindowViewTest, DialogStepsAndStrictChoiceApply) {
    LoadPattern(512);
    MakeViewBitmap(64, 64);
    workspace.rightButtonCommand = 1;
    ui.zoomDialogResult = 1;
    ui.zoomChoice = -2;
    ui.strictChoice = 1;
    ChangeZoom(state, +1);
    EXPECT_EQ(workspace.view.zoomExponent, -2);
    EXPECT_EQ(settings.strictReduction, 1);
}

TEST_F(WindowViewTest, CancelledZoomDialogChangesNothing) {
    LoadPattern(512);
    MakeViewBitmap(256, 256);
    workspace.view.viewX = 100;
    workspace.view.viewY = 50;
    workspace.rightButtonCommand = 1;
    ui.zoomDialogResult = 0;
    ChangeZoom(state, -1);
    EXPECT_EQ(ui.Count(UiEventKind::zoomDialog), 1);
    EXPECT_EQ(ui.zoomShown.step, -1); // the direction is what the dialog opens with
    EXPECT_EQ(workspace.view.zoomExponent, 0);
    EXPECT_EQ(workspace.view.viewX, 100);
    EXPECT_EQ(workspace.view.viewY, 50);
    EXPECT_EQ(ui.Count(UiEventKind::invalidateView), 0);
}

// Each half lacks one of the two things needed: first the picture, then the display bitmap.
// Neither call beeps or refreshes the view.
TEST_F(WindowViewTest, ZoomNeedsAPictureAndADisplayBitmap) {
    MakeViewBitmap(64, 64);
    ChangeZoom(state, +1);
    LoadPattern(64);
    ReleaseBuffer(workspace.view.viewPixels);
    ChangeZoom(state, +1);
    EXPECT_EQ(workspace.view.zoomExponent, 0);
    EXPECT_TRUE(ui.events.empty());
}

// The picture is narrower than the view at first, fills it exactly at zoom 2 (64 * 4 = 256) and
// exceeds it after that, so the centre must hold across the change from one case to the other.
TEST_F(WindowViewTest, RepeatedZoomInKeepsASmallPictureCentred) {
    LoadPattern(64);
    MakeViewBitmap(256, 256);
    FitViewToPicture(workspace);
    for (int step = 1; step <= 5; ++step) {
        ChangeZoom(state, +1);
        EXPECT_EQ(workspace.view.zoomExponent, step);
        EXPECT_EQ(CentreX(), 32) << step;
        EXPECT_EQ(CentreY(), 32) << step;
    }
    // At 32x the view shows work pixels 28..35: pixel 32 starts at the view's middle.
    EXPECT_EQ(ViewAt(128, 128), RenderedAt(32, 32));
    EXPECT_EQ(ViewAt(127, 127), RenderedAt(31, 31));
}

TEST_F(WindowViewTest, ZoomStopsAtItsBoundsAndTheViewStaysSound) {
    LoadPattern(64);
    MakeViewBitmap(300, 200);
    // More steps than the range has, so the surplus ones must leave the zoom at its maximum.
    for (int k = 0; k < 40; ++k) ChangeZoom(state, +1);
    EXPECT_EQ(workspace.view.zoomExponent, maxZoomExponent);
    EXPECT_EQ(CentreX(), 32);

    workspace.rightButtonCommand = 1;
    ui.zoomDialogResult = 1;
    ui.zoomChoice = -8;
    // Repeated so that further choices are made with the zoom already at its minimum.
    for (int k = 0; k < 5; ++k) ChangeZoom(state, -1);
    EXPECT_EQ(workspace.view.zoomExponent, minZoomExponent);
    EXPECT_EQ(CentreX(), 32);
    // The whole picture falls on the four view pixels around the middle, each sampling
    // the first pixel of its part; the bars cannot hold the page.
    EXPECT_EQ(ViewAt(149, 99), RenderedAt(0, 0));
    EXPECT_EQ(ViewAt(150, 100), RenderedAt(32, 32));
    // One pixel further out the picture has ended and the checkerboard shows.
    EXPECT_EQ(ViewAt(148, 99), CheckerAt(148, 99));
    EXPECT_EQ(ViewAt(151, 100), CheckerAt(151, 100));
    EXPECT_FALSE(ui.horizontalBar.enabled);
    EXPECT_GT(ui.horizontalBar.page, 32767);
}

// The origins lie beyond what a 32-bit int holds, so a conversion before the range check would go
// wrong. At 1e17 neighbouring doubles are 16 apart, so adding single pixels to the origin may not
// change it.
TEST_F(WindowViewTest, FarOffViewOriginsShowOnlyTheCheckerboard) {
    LoadPattern(64);
    MakeViewBitmap(40, 30);
    for (const int exponent : {-16, -3, 0, 4, 16})
        for (const double origin : {1e300, -1e300, 3e9, -3e9, 1e17}) {
            workspace.view.zoomExponent = exponent;
            workspace.view.viewX = origin;
            workspace.view.viewY = -origin;
            RebuildView(state);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x)
                    ASSERT_EQ(ViewAt(x, y), CheckerAt(x, y)) << exponent << " " << origin;
            EXPECT_FALSE(ui.horizontalBar.enabled || ui.verticalBar.enabled);
        }
}

// The centre is 400 + 200 / 4 = 450 and 300 + 100 / 4 = 325. After the resize the origin is 450 -
// 303 / 4 = 374.25 and 325 - 151 / 4 = 287.25, so the corner shows work pixel (374, 287).
TEST_F(WindowViewTest, ResizeKeepsTheCentreAndEnablesZoomWithAPicture) {
    LoadPattern(1024);
    MakeViewBitmap(200, 100);
    workspace.view.zoomExponent = 1;
    workspace.view.viewX = 400;
    workspace.view.viewY = 300;
    const double cx = CentreX(), cy = CentreY();
    EXPECT_EQ(ResizeViewBitmap(state, 303, 151), ZoomButtonChange::enable);
    EXPECT_EQ(workspace.view.viewWidth, 303);
    EXPECT_EQ(workspace.view.viewHeight, 151);
    EXPECT_EQ(CentreX(), cx);
    EXPECT_EQ(CentreY(), cy);
    EXPECT_EQ(ViewAt(0, 0), RenderedAt(int(workspace.view.viewX + 0.001), int(workspace.view.viewY + 0.001)));
    // The bitmap's last padded row is writable without overrunning (rows of 909 + 3 bytes).
    EXPECT_EQ(workspace.view.viewPixels[151 * 912 - 1], 255);
}

// The bitmap is made and shows the checkerboard, but with no picture there is nothing to zoom and
// the buttons stay as they are.
TEST_F(WindowViewTest, ResizeWithoutPictureLeavesTheZoomButtons) {
    EXPECT_EQ(ResizeViewBitmap(state, 604, 500), ZoomButtonChange::leave);
    ASSERT_NE(workspace.view.viewPixels, nullptr);
    EXPECT_EQ(ViewAt(0, 0), CheckerAt(0, 0));
}

// The bitmap goes but the last size stays in the workspace, so viewPixels and not viewWidth tells
// whether there is a view to draw in.
TEST_F(WindowViewTest, WindowTooSmallForAViewAreaHasNoBitmapAndDisablesZoom) {
    LoadPattern(256);
    ResizeViewBitmap(state, 604, 500);
    // Window sizes, not view sizes: the layout turns them into the view area that is passed on.
    for (const auto& [cw, ch] : {std::pair{0, 0}, {190, 600}, {800, 90}}) {
        const MainWindowLayout l = ComputeMainWindowLayout(cw, ch, 20, 16, 16, settings);
        EXPECT_EQ(ResizeViewBitmap(state, l.viewArea.width, l.viewArea.height), ZoomButtonChange::disable);
        EXPECT_EQ(workspace.view.viewPixels, nullptr);
        EXPECT_EQ(workspace.view.viewWidth, 604);
        EXPECT_EQ(workspace.view.viewHeight, 500);
    }
    // Restored: a bitmap again, and zoom is possible with the picture loaded.
    EXPECT_EQ(ResizeViewBitmap(state, 604, 500), ZoomButtonChange::enable);
    EXPECT_NE(workspace.view.viewPixels, nullptr);
}

// About 1.4e19 bytes are asked for, more than a signed 64-bit number holds, so the size
// calculation is tested along with the allocation. The old bitmap is gone afterwards, while the
// old size and origin stay.
TEST_F(WindowViewTest, FailedBitmapAllocationBeepsAndKeepsTheOldSize) {
    LoadPattern(64);
    ResizeViewBitmap(state, 100, 100);
    const double viewX = workspace.view.viewX;
    EXPECT_EQ(ResizeViewBitmap(state, 2147483647, 2147483647), ZoomButtonChange::leave);
    EXPECT_EQ(ui.Count(UiEventKind::beep), 1);
    EXPECT_EQ(workspace.view.viewPixels, nullptr);
    EXPECT_EQ(workspace.view.viewWidth, 100);
    EXPECT_EQ(workspace.view.viewX, viewX);
}

} // namespace
