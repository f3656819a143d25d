#include <cmath>
#include <cstring>

#include "window/window_settings.h"
#include "window/workspace.h"
#include "window/window_steps.h"
#include "window/layout.h"
#include "window/view_bitmap.h"
#include "engine/view_coordinates.h"
#include "engine/view_geometry.h"
#include "window/view_scrolling.h"
#include "support/view_fixture.h"

namespace {

using ViewGeometryTest = ViewTest;

TEST_F(ViewGeometryTest, WithoutPictureTheViewIsACheckerboardAndTheBarsAreDisabled) {
    MakeViewBitmap(13, 20); // rows of 39 + 1 bytes
    RebuildView();
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 13; ++x) ASSERT_EQ(ViewAt(x, y), CheckerAt(x, y)) << x << "," << y;
        EXPECT_EQ(workspace.view.viewPixels[y * 40 + 39], 255) << "row padding " << y;
    }
    EXPECT_EQ(ViewAt(0, 0), (Pixel{232, 232, 232}));
    EXPECT_TRUE(headlessUi.horizontalBar.set && headlessUi.verticalBar.set);
    EXPECT_FALSE(headlessUi.horizontalBar.enabled || headlessUi.verticalBar.enabled);
}

TEST_F(ViewGeometryTest, OneToOneShowsTheWorkAreaFromTheViewOrigin) {
    LoadPattern(512);
    MakeViewBitmap(256, 256);
    workspace.view.viewX = workspace.view.viewY = 128;
    RebuildView();
    for (int y = 0; y < 256; y += 5)
        for (int x = 0; x < 256; x += 3) ASSERT_EQ(ViewAt(x, y), RenderedAt(128 + x, 128 + y));
    EXPECT_EQ(ViewAt(255, 255), RenderedAt(383, 383));
    for (const ScrollBarRecord& bar : {headlessUi.horizontalBar, headlessUi.verticalBar}) {
        EXPECT_EQ(bar.page, 16384);
        EXPECT_EQ(bar.position, 8192);
        EXPECT_TRUE(bar.enabled);
    }
}

// Width and height differ, so each bar shows its own axis; a bar is usable exactly while
// the visible part lies inside the picture.
TEST_F(ViewGeometryTest, ScrollBarsFollowEachAxisAndEnableOnlyInsideThePicture) {
    LoadPattern(1024); // u = 32
    MakeViewBitmap(300, 100);
    workspace.view.zoomExponent = 1;
    workspace.view.viewX = 100.25;
    workspace.view.viewY = 700;
    RebuildView();
    EXPECT_EQ(headlessUi.horizontalBar.page, 4800);
    EXPECT_EQ(headlessUi.horizontalBar.position, 3208);
    EXPECT_EQ(headlessUi.verticalBar.page, 1600);
    EXPECT_EQ(headlessUi.verticalBar.position, 8768); // (1024 - 700 - 50) * 32
    EXPECT_TRUE(headlessUi.horizontalBar.enabled && headlessUi.verticalBar.enabled);

    workspace.view.zoomExponent = 0; // pages 9600 and 3200
    struct Case { double viewX, viewY; int horizontal; bool horizontalOn; int vertical; bool verticalOn; };
    const Case cases[] = {
        {724, 924, 23168, true, 0, true},             // right and top edges reached
        {724.02, -0.02, 23169, false, 29569, false},  // one unit beyond them
        {-0.01, 0, 0, true, 29568, true},             // left and bottom edges, rounded in
        {-0.02, 924.02, -1, false, -1, false},
    };
    for (const Case& c : cases) {
        workspace.view.viewX = c.viewX;
        workspace.view.viewY = c.viewY;
        RebuildView();
        EXPECT_EQ(headlessUi.horizontalBar.page, 9600);
        EXPECT_EQ(headlessUi.verticalBar.page, 3200);
        EXPECT_EQ(headlessUi.horizontalBar.position, c.horizontal) << c.viewX;
        EXPECT_EQ(headlessUi.horizontalBar.enabled, c.horizontalOn) << c.viewX;
        EXPECT_EQ(headlessUi.verticalBar.position, c.vertical) << c.viewY;
        EXPECT_EQ(headlessUi.verticalBar.enabled, c.verticalOn) << c.viewY;
    }
}

TEST_F(ViewGeometryTest, OneToOneLeavesTheCheckerboardBesideAPartlyVisiblePicture) {
    LoadPattern(64);
    MakeViewBitmap(100, 50);
    workspace.view.viewX = -10.5; // picture from view column 10 (floor of 10.501)
    workspace.view.viewY = 30;    // rows 30..63 at view rows 0..33
    RebuildView();
    EXPECT_EQ(ViewAt(9, 0), CheckerAt(9, 0));
    EXPECT_EQ(ViewAt(10, 0), RenderedAt(0, 30));
    EXPECT_EQ(ViewAt(73, 33), RenderedAt(63, 63));
    EXPECT_EQ(ViewAt(74, 33), CheckerAt(74, 33));
    EXPECT_EQ(ViewAt(20, 34), CheckerAt(20, 34));
    EXPECT_FALSE(headlessUi.horizontalBar.enabled);
}

TEST_F(ViewGeometryTest, ReducedFittedPictureSitsInTheMiddleOfTheView) {
    LoadPattern(512);
    MakeViewBitmap(256, 256);
    workspace.view.zoomExponent = -2;
    FitViewToPicture();
    EXPECT_EQ(workspace.view.viewX, -256);
    EXPECT_EQ(workspace.view.viewY, -256);
    RebuildView();
    EXPECT_EQ(ViewAt(64, 64), RenderedAt(0, 0));
    EXPECT_EQ(ViewAt(191, 191), RenderedAt(508, 508));
    for (const auto& [x, y] : {std::pair{63, 100}, {192, 100}, {100, 63}, {100, 192}})
        EXPECT_EQ(ViewAt(x, y), CheckerAt(x, y)) << x << "," << y;
    EXPECT_EQ(headlessUi.horizontalBar.page, 65536);
    EXPECT_FALSE(headlessUi.horizontalBar.enabled);
    EXPECT_FALSE(headlessUi.verticalBar.enabled);
}

TEST_F(ViewGeometryTest, EnlargedPixelsFillSquareBlocks) {
    for (const int exponent : {1, 3}) {
        SCOPED_TRACE(exponent);
        LoadPattern(64);
        MakeViewBitmap(37, 29);
        workspace.view.zoomExponent = exponent;
        workspace.view.viewX = 10;
        workspace.view.viewY = 20;
        RebuildView();
        const int block = 1 << exponent;
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 37; ++x)
                ASSERT_EQ(ViewAt(x, y), RenderedAt(10 + x / block, 20 + y / block)) << x << "," << y;
        ResetWorkspace();
    }
}

TEST_F(ViewGeometryTest, EnlargedBlocksStartWhereTheFractionalOriginPutsThem) {
    LoadPattern(64);
    MakeViewBitmap(11, 6);
    workspace.view.zoomExponent = 2;
    workspace.view.viewX = 10.25; // work column 10 keeps view columns 0..2 of its block
    workspace.view.viewY = 20.5;  // work row 20 keeps view rows 0..1
    RebuildView();
    const int column[11] = {10, 10, 10, 11, 11, 11, 11, 12, 12, 12, 12};
    const int row[6] = {20, 20, 21, 21, 21, 21};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 11; ++x)
            ASSERT_EQ(ViewAt(x, y), RenderedAt(column[x], row[y])) << x << "," << y;
}

TEST_F(ViewGeometryTest, EnlargedPictureEndsAtItsLastPixel) {
    LoadPattern(64);
    MakeViewBitmap(40, 40);
    workspace.view.zoomExponent = 1;
    workspace.view.viewX = workspace.view.viewY = 50; // work pixels 50..63 fill view 0..27
    RebuildView();
    EXPECT_EQ(ViewAt(27, 27), RenderedAt(63, 63));
    EXPECT_EQ(ViewAt(28, 27), CheckerAt(28, 27));
    EXPECT_EQ(ViewAt(27, 28), CheckerAt(27, 28));
}

TEST_F(ViewGeometryTest, ReductionSamplesTheLowerLeftPixelOrTheTruncatedMean) {
    // From origin (0.5, 1.75) view pixel (x, y) covers work columns 2x+1.. and rows 2y+2..
    struct Origin { double viewX, viewY; int column, row; };
    for (const Origin o : {Origin{0, 0, 0, 0}, Origin{0.5, 1.75, 1, 2}})
        for (const int strict : {0, 1}) {
            SCOPED_TRACE(testing::Message() << o.viewX << "," << o.viewY << " strict " << strict);
            LoadPattern(64);
            MakeViewBitmap(30, 30);
            settings.strictReduction = strict;
            workspace.view.zoomExponent = -1;
            workspace.view.viewX = o.viewX;
            workspace.view.viewY = o.viewY;
            RebuildView();
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 30; ++x) {
                    const int c = 2 * x + o.column, r = 2 * y + o.row;
                    Pixel expected = RenderedAt(c, r);
                    if (strict)
                        for (int k = 0; k < 3; ++k)
                            expected[k] = uint8_t((RenderedAt(c, r)[k] + RenderedAt(c + 1, r)[k] +
                                                   RenderedAt(c, r + 1)[k] + RenderedAt(c + 1, r + 1)[k]) /
                                                  4);
                    ASSERT_EQ(ViewAt(x, y), expected) << x << "," << y;
                }
            ResetWorkspace();
        }
}

TEST_F(ViewGeometryTest, StrictReductionOfAWholeLargePictureDoesNotOverflow) {
    // 8192 x 8192 x 255 per channel is beyond 32 bits; the view needs renderedPixels only.
    workspace.picture.workSize = 8192;
    workspace.picture.renderedPixels = static_cast<uint8_t*>(AllocateZeroed(ColourBufferBytes(8192)));
    ASSERT_NE(workspace.picture.renderedPixels, nullptr);
    std::memset(workspace.picture.renderedPixels, 255, ColourBufferBytes(8192));
    MakeViewBitmap(4, 4);
    settings.strictReduction = 1;
    workspace.view.zoomExponent = -13; // view pixel (0, 0) covers the whole work area
    RebuildView();
    EXPECT_EQ(ViewAt(0, 0), (Pixel{255, 255, 255}));
    EXPECT_EQ(ViewAt(1, 0), CheckerAt(1, 0));
}

TEST_F(ViewGeometryTest, FitCentresWhereTheViewIsLargerAndClampsWhereItIsSmaller) {
    LoadPattern(512);
    MakeViewBitmap(1000, 200);
    workspace.view.viewX = 30;
    workspace.view.viewY = 400; // 400 + 200 > 512
    FitViewToPicture();
    EXPECT_EQ(workspace.view.viewX, -244);
    EXPECT_EQ(workspace.view.viewY, 312);
    workspace.view.viewY = -5;
    FitViewToPicture();
    EXPECT_EQ(workspace.view.viewY, 0);
}

TEST_F(ViewGeometryTest, ScrollLineStepIsTenScreenPixelsButAtLeastOneUnit) {
    struct Case { int n, exponent, step; };
    for (const Case c : {Case{512, 0, 640}, Case{8192, 8, 1}, Case{64, -1, 10240}}) {
        workspace.picture.workSize = c.n;
        workspace.view.zoomExponent = c.exponent;
        EXPECT_EQ(ScrollLineStep(), c.step) << c.n << " at " << c.exponent;
    }
}

TEST_F(ViewGeometryTest, ScrollOperationsMoveTheViewWithinTheBar) {
    LoadPattern(512);
    MakeViewBitmap(256, 256);
    const ScrollBarReading middle{32767, 16384, 8192};

    EXPECT_EQ(ScrollLineRight(middle), 8832);
    EXPECT_EQ(workspace.view.viewX, 138);
    EXPECT_EQ(ScrollLineLeft({32767, 16384, 300}), 0);
    EXPECT_EQ(workspace.view.viewX, 0);
    EXPECT_EQ(ScrollLineRight({32767, 16384, 16000}), 16384);
    EXPECT_EQ(ScrollHorizontalThumb(middle, 4096), 4096);
    EXPECT_EQ(workspace.view.viewX, 64);

    // The vertical bar counts from the top: position 0 shows the top rows.
    EXPECT_EQ(ScrollVerticalThumb(middle, 0), 0);
    EXPECT_EQ(workspace.view.viewY, 256);
    EXPECT_EQ(ScrollLineDown(middle), 8832);
    EXPECT_EQ(workspace.view.viewY, 118);
    EXPECT_EQ(ScrollLineUp({32767, 16384, 640}), 0);
    EXPECT_EQ(workspace.view.viewY, 256);

    EXPECT_EQ(headlessUi.Count(UiEventKind::invalidateView), 7);
    EXPECT_EQ(headlessUi.verticalBar.position, 0); // rebuilt from the new view

    // Enlarged in a wide view: the vertical bar measures the view's own height.
    MakeViewBitmap(256, 128);
    workspace.view.zoomExponent = 1; // 64 work rows visible, a line is 320 units
    EXPECT_EQ(ScrollVerticalThumb(middle, 1024), 1024);
    EXPECT_EQ(workspace.view.viewY, 512 - 16 - 64);
    EXPECT_EQ(ScrollLineDown({32767, 4096, 1024}), 1344);
    EXPECT_EQ(workspace.view.viewY, 512 - 21 - 64);
}

TEST_F(ViewGeometryTest, ScrollingWithoutDisplayBitmapChangesNothing) {
    LoadPattern(512);
    workspace.view.viewX = 7;
    EXPECT_EQ(ScrollLineRight({32767, 16384, 8192}), 8192);
    EXPECT_EQ(workspace.view.viewX, 7);
    EXPECT_EQ(headlessUi.Count(UiEventKind::invalidateView), 0);
}

TEST_F(ViewGeometryTest, LeftZoomKeepsTheCentreOfALargePicture) {
    LoadPattern(1024);
    MakeViewBitmap(256, 128);
    workspace.view.viewX = 300;
    workspace.view.viewY = 500;
    ChangeZoom(+1);
    EXPECT_EQ(workspace.view.zoomExponent, 1);
    EXPECT_EQ(workspace.view.viewX, 300 + 256 * 0.25);
    EXPECT_EQ(CentreX(), 428);
    EXPECT_EQ(CentreY(), 564);
    ChangeZoom(-1);
    ChangeZoom(-1);
    EXPECT_EQ(workspace.view.zoomExponent, -1);
    EXPECT_EQ(CentreX(), 428);
    EXPECT_EQ(CentreY(), 564);
    EXPECT_EQ(headlessUi.Count(UiEventKind::invalidateView), 3);
    EXPECT_EQ(headlessUi.Count(UiEventKind::zoomDialog), 0);
}

TEST_F(ViewGeometryTest, ActualSizeFromTheDialogReturnsToZoomZeroAroundTheSameCentre) {
    for (const int exponent : {-3, 2, 5}) {
        SCOPED_TRACE(exponent);
        LoadPattern(2048);
        MakeViewBitmap(200, 100);
        workspace.view.zoomExponent = exponent;
        workspace.view.viewX = 900;
        workspace.view.viewY = 1000;
        const double cx = CentreX(), cy = CentreY();
        workspace.rightButtonCommand = 1;
        headlessUi.zoomDialogResult = 1;
        headlessUi.zoomChoice = 0;
        ChangeZoom(+1);
        EXPECT_EQ(workspace.view.zoomExponent, 0);
        EXPECT_EQ(CentreX(), cx);
        EXPECT_EQ(CentreY(), cy);
        ResetWorkspace();
    }
}

TEST_F(ViewGeometryTest, DialogStepsAndStrictChoiceApply) {
    LoadPattern(512);
    MakeViewBitmap(64, 64);
    workspace.rightButtonCommand = 1;
    headlessUi.zoomDialogResult = 1;
    headlessUi.zoomChoice = -2;
    headlessUi.strictChoice = 1;
    ChangeZoom(+1);
    EXPECT_EQ(workspace.view.zoomExponent, -2);
    EXPECT_EQ(settings.strictReduction, 1);
}

TEST_F(ViewGeometryTest, CancelledZoomDialogChangesNothing) {
    LoadPattern(512);
    MakeViewBitmap(256, 256);
    workspace.view.viewX = 100;
    workspace.view.viewY = 50;
    workspace.rightButtonCommand = 1;
    headlessUi.zoomDialogResult = 0;
    ChangeZoom(-1);
    EXPECT_EQ(headlessUi.Count(UiEventKind::zoomDialog), 1);
    EXPECT_EQ(headlessUi.zoomShown.step, -1); // the direction is what the dialog opens with
    EXPECT_EQ(workspace.view.zoomExponent, 0);
    EXPECT_EQ(workspace.view.viewX, 100);
    EXPECT_EQ(workspace.view.viewY, 50);
    EXPECT_EQ(headlessUi.Count(UiEventKind::invalidateView), 0);
}

TEST_F(ViewGeometryTest, ZoomNeedsAPictureAndADisplayBitmap) {
    MakeViewBitmap(64, 64);
    ChangeZoom(+1);
    LoadPattern(64);
    ReleaseBuffer(workspace.view.viewPixels);
    ChangeZoom(+1);
    EXPECT_EQ(workspace.view.zoomExponent, 0);
    EXPECT_TRUE(headlessUi.events.empty());
}

TEST_F(ViewGeometryTest, RepeatedZoomInKeepsASmallPictureCentred) {
    LoadPattern(64);
    MakeViewBitmap(256, 256);
    FitViewToPicture();
    for (int step = 1; step <= 5; ++step) {
        ChangeZoom(+1);
        EXPECT_EQ(workspace.view.zoomExponent, step);
        EXPECT_EQ(CentreX(), 32) << step;
        EXPECT_EQ(CentreY(), 32) << step;
    }
    // At 32x the view shows work pixels 28..35: pixel 32 starts at the view's middle.
    EXPECT_EQ(ViewAt(128, 128), RenderedAt(32, 32));
    EXPECT_EQ(ViewAt(127, 127), RenderedAt(31, 31));
}

TEST_F(ViewGeometryTest, ZoomStopsAtItsBoundsAndTheViewStaysSound) {
    LoadPattern(64);
    MakeViewBitmap(300, 200);
    for (int k = 0; k < 40; ++k) ChangeZoom(+1);
    EXPECT_EQ(workspace.view.zoomExponent, maxZoomExponent);
    EXPECT_EQ(CentreX(), 32);

    workspace.rightButtonCommand = 1;
    headlessUi.zoomDialogResult = 1;
    headlessUi.zoomChoice = -8;
    for (int k = 0; k < 5; ++k) ChangeZoom(-1);
    EXPECT_EQ(workspace.view.zoomExponent, minZoomExponent);
    EXPECT_EQ(CentreX(), 32);
    // The whole picture falls on the four view pixels around the middle, each sampling
    // the first pixel of its part; the bars cannot hold the page.
    EXPECT_EQ(ViewAt(149, 99), RenderedAt(0, 0));
    EXPECT_EQ(ViewAt(150, 100), RenderedAt(32, 32));
    EXPECT_EQ(ViewAt(148, 99), CheckerAt(148, 99));
    EXPECT_EQ(ViewAt(151, 100), CheckerAt(151, 100));
    EXPECT_FALSE(headlessUi.horizontalBar.enabled);
    EXPECT_GT(headlessUi.horizontalBar.page, 32767);
}

TEST_F(ViewGeometryTest, FarOffViewOriginsShowOnlyTheCheckerboard) {
    LoadPattern(64);
    MakeViewBitmap(40, 30);
    for (const int exponent : {-16, -3, 0, 4, 16})
        for (const double origin : {1e300, -1e300, 3e9, -3e9, 1e17}) {
            workspace.view.zoomExponent = exponent;
            workspace.view.viewX = origin;
            workspace.view.viewY = -origin;
            RebuildView();
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x)
                    ASSERT_EQ(ViewAt(x, y), CheckerAt(x, y)) << exponent << " " << origin;
            EXPECT_FALSE(headlessUi.horizontalBar.enabled || headlessUi.verticalBar.enabled);
        }
}

TEST_F(ViewGeometryTest, ResizeKeepsTheCentreAndEnablesZoomWithAPicture) {
    LoadPattern(1024);
    MakeViewBitmap(200, 100);
    workspace.view.zoomExponent = 1;
    workspace.view.viewX = 400;
    workspace.view.viewY = 300;
    const double cx = CentreX(), cy = CentreY();
    EXPECT_EQ(ResizeViewBitmap(303, 151), ZoomButtonChange::enable);
    EXPECT_EQ(workspace.view.viewWidth, 303);
    EXPECT_EQ(workspace.view.viewHeight, 151);
    EXPECT_EQ(CentreX(), cx);
    EXPECT_EQ(CentreY(), cy);
    EXPECT_EQ(ViewAt(0, 0), RenderedAt(int(workspace.view.viewX + 0.001), int(workspace.view.viewY + 0.001)));
    // The bitmap's last padded row is writable without overrunning (rows of 909 + 3 bytes).
    EXPECT_EQ(workspace.view.viewPixels[151 * 912 - 1], 255);
}

TEST_F(ViewGeometryTest, ResizeWithoutPictureLeavesTheZoomButtons) {
    EXPECT_EQ(ResizeViewBitmap(604, 500), ZoomButtonChange::leave);
    ASSERT_NE(workspace.view.viewPixels, nullptr);
    EXPECT_EQ(ViewAt(0, 0), CheckerAt(0, 0));
}

TEST_F(ViewGeometryTest, WindowTooSmallForAViewAreaHasNoBitmapAndDisablesZoom) {
    LoadPattern(256);
    ResizeViewBitmap(604, 500);
    for (const auto& [cw, ch] : {std::pair{0, 0}, {190, 600}, {800, 90}}) {
        const MainWindowLayout l = ComputeMainWindowLayout(cw, ch, 20, 16, 16, settings);
        EXPECT_EQ(ResizeViewBitmap(l.viewArea.width, l.viewArea.height), ZoomButtonChange::disable);
        EXPECT_EQ(workspace.view.viewPixels, nullptr);
        EXPECT_EQ(workspace.view.viewWidth, 604);
        EXPECT_EQ(workspace.view.viewHeight, 500);
    }
    // Restored: a bitmap again, and zoom is possible with the picture loaded.
    EXPECT_EQ(ResizeViewBitmap(604, 500), ZoomButtonChange::enable);
    EXPECT_NE(workspace.view.viewPixels, nullptr);
}

TEST_F(ViewGeometryTest, FailedBitmapAllocationBeepsAndKeepsTheOldSize) {
    LoadPattern(64);
    ResizeViewBitmap(100, 100);
    const double viewX = workspace.view.viewX;
    EXPECT_EQ(ResizeViewBitmap(2147483647, 2147483647), ZoomButtonChange::leave);
    EXPECT_EQ(headlessUi.Count(UiEventKind::beep), 1);
    EXPECT_EQ(workspace.view.viewPixels, nullptr);
    EXPECT_EQ(workspace.view.viewWidth, 100);
    EXPECT_EQ(workspace.view.viewX, viewX);
}

} // namespace
