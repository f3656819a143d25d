/*
 * Checks the bitmap and scroll bar settings that BuildView makes from a picture and a view, and
 * the origin FitViewToPicture chooses. A test loads the pattern, makes a bitmap, sets zoom and
 * origin, builds, then compares view pixels with the work pixels or checkerboard expected there.
 * The origin is in work pixels and may be fractional or outside the picture; row 0 is the bottom
 * one. Picture and view belong to the fixture, so the window's workspace plays no part in the
 * comparisons.
 */
#include <cmath>
#include <cstring>

#include "engine/view_geometry.h"
#include "support/view_fixture.h"

namespace {

// A picture and view of the test's own, built by the engine.
class ViewGeometryTest : public EngineTest {
protected:
    // The bitmap comes from MakeViewBitmap and is released here by hand, before the base class
    // takes down its own state.
    void TearDown() override {
        ReleaseBuffer(view.viewPixels);
        EngineTest::TearDown();
    }
    ViewScrollBars Build(bool strictReduction = false) { return BuildView(picture, view, strictReduction); }
    void LoadPattern(int n) { ::LoadPattern(picture, n); }
    void MakeViewBitmap(int width, int height) { ::MakeViewBitmap(view, width, height); }
    Pixel RenderedAt(int x, int y) const { return RenderedPixel(picture, x, y); }
    Pixel ViewAt(int x, int y) const { return ViewPixel(view, x, y); }
    Picture picture;
    View view;
};

TEST_F(ViewGeometryTest, WithoutPictureTheViewIsACheckerboardAndTheBarsAreDisabled) {
    MakeViewBitmap(13, 20); // rows of 39 + 1 bytes
    const ViewScrollBars bars = Build();
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 13; ++x) ASSERT_EQ(ViewAt(x, y), CheckerAt(x, y)) << x << "," << y;
        // Rows are padded to a multiple of four bytes, so byte 39 belongs to no pixel; the build
        // has to set it to 255 as well.
        EXPECT_EQ(view.viewPixels[y * 40 + 39], 255) << "row padding " << y;
    }
    EXPECT_EQ(ViewAt(0, 0), (Pixel{232, 232, 232}));
    EXPECT_NE(bars.change, ViewScrollBars::Change::none);
    EXPECT_FALSE(bars.horizontal.enabled || bars.vertical.enabled);
}

TEST_F(ViewGeometryTest, OneToOneShowsTheWorkAreaFromTheViewOrigin) {
    LoadPattern(512);
    MakeViewBitmap(256, 256);
    view.viewX = view.viewY = 128;
    const ViewScrollBars bars = Build();
    for (int y = 0; y < 256; y += 5)
        for (int x = 0; x < 256; x += 3) ASSERT_EQ(ViewAt(x, y), RenderedAt(128 + x, 128 + y));
    EXPECT_EQ(ViewAt(255, 255), RenderedAt(383, 383));
    for (const ScrollBarSetting& bar : {bars.horizontal, bars.vertical}) {
        // The work area's side spans 32768 bar units, here 64 per pixel: the page is 256 * 64 and
        // the position 128 * 64. The vertical bar counts from the top, (512 - 128 - 256) * 64,
        // which is the same number.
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
    view.zoomExponent = 1;
    view.viewX = 100.25;
    view.viewY = 700;
    ViewScrollBars bars = Build();
    // At zoom 1 the 300 columns show 150 work pixels, 150 * 32 = 4800, and the position is 100.25
    // * 32 = 3208.
    EXPECT_EQ(bars.horizontal.page, 4800);
    EXPECT_EQ(bars.horizontal.position, 3208);
    EXPECT_EQ(bars.vertical.page, 1600);
    EXPECT_EQ(bars.vertical.position, 8768); // (1024 - 700 - 50) * 32
    EXPECT_TRUE(bars.horizontal.enabled && bars.vertical.enabled);

    view.zoomExponent = 0; // pages 9600 and 3200
    struct Case { double viewX, viewY; int horizontal; bool horizontalOn; int vertical; bool verticalOn; };
    // Positions are rounded to whole units, and a bar is enabled from 0 up to 32768 less its page:
    // 23168 across and 29568 down. So 724.02 * 32 = 23168.64 rounds to 23169 and disables the bar,
    // while -0.01 * 32 = -0.32 rounds to 0 and does not.
    const Case cases[] = {
        {724, 924, 23168, true, 0, true},             // right and top edges reached
        {724.02, -0.02, 23169, false, 29569, false},  // one unit beyond them
        {-0.01, 0, 0, true, 29568, true},             // left and bottom edges, rounded in
        {-0.02, 924.02, -1, false, -1, false},
    };
    for (const Case& c : cases) {
        view.viewX = c.viewX;
        view.viewY = c.viewY;
        bars = Build();
        EXPECT_EQ(bars.horizontal.page, 9600);
        EXPECT_EQ(bars.vertical.page, 3200);
        EXPECT_EQ(bars.horizontal.position, c.horizontal) << c.viewX;
        EXPECT_EQ(bars.horizontal.enabled, c.horizontalOn) << c.viewX;
        EXPECT_EQ(bars.vertical.position, c.vertical) << c.viewY;
        EXPECT_EQ(bars.vertical.enabled, c.verticalOn) << c.viewY;
    }
}

TEST_F(ViewGeometryTest, OneToOneLeavesTheCheckerboardBesideAPartlyVisiblePicture) {
    LoadPattern(64);
    MakeViewBitmap(100, 50);
    view.viewX = -10.5; // picture from view column 10 (floor of 10.501)
    view.viewY = 30;    // rows 30..63 at view rows 0..33
    const ViewScrollBars bars = Build();
    EXPECT_EQ(ViewAt(9, 0), CheckerAt(9, 0));
    EXPECT_EQ(ViewAt(10, 0), RenderedAt(0, 30));
    EXPECT_EQ(ViewAt(73, 33), RenderedAt(63, 63));
    EXPECT_EQ(ViewAt(74, 33), CheckerAt(74, 33));
    EXPECT_EQ(ViewAt(20, 34), CheckerAt(20, 34));
    // The view starts left of the picture, so the horizontal position is negative.
    EXPECT_FALSE(bars.horizontal.enabled);
}

TEST_F(ViewGeometryTest, ReducedFittedPictureSitsInTheMiddleOfTheView) {
    LoadPattern(512);
    MakeViewBitmap(256, 256);
    view.zoomExponent = -2;
    // The fit depends on the zoom, so that is set first. At -2 the view spans 256 * 4 = 1024 work
    // pixels, and (512 - 1024) / 2 = -256 centres the picture.
    FitViewToPicture(view, picture.workSize);
    EXPECT_EQ(view.viewX, -256);
    EXPECT_EQ(view.viewY, -256);
    const ViewScrollBars bars = Build();
    EXPECT_EQ(ViewAt(64, 64), RenderedAt(0, 0));
    // View pixel 191 samples work pixel -256 + 191 * 4 = 508, the first of the last block of four.
    EXPECT_EQ(ViewAt(191, 191), RenderedAt(508, 508));
    // One point just outside each of the picture's four edges.
    for (const auto& [x, y] : {std::pair{63, 100}, {192, 100}, {100, 63}, {100, 192}})
        EXPECT_EQ(ViewAt(x, y), CheckerAt(x, y)) << x << "," << y;
    // 1024 work pixels at 64 units each are twice the bar's whole range, so there is nothing to
    // scroll.
    EXPECT_EQ(bars.horizontal.page, 65536);
    EXPECT_FALSE(bars.horizontal.enabled);
    EXPECT_FALSE(bars.vertical.enabled);
}

TEST_F(ViewGeometryTest, EnlargedPixelsFillSquareBlocks) {
    for (const int exponent : {1, 3}) {
        SCOPED_TRACE(exponent);
        LoadPattern(64);
        // Neither side is a multiple of 2 or 8, so the last blocks are cut off by the bitmap's
        // edge.
        MakeViewBitmap(37, 29);
        view.zoomExponent = exponent;
        view.viewX = 10;
        view.viewY = 20;
        Build();
        const int block = 1 << exponent;
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 37; ++x)
                ASSERT_EQ(ViewAt(x, y), RenderedAt(10 + x / block, 20 + y / block)) << x << "," << y;
        // LoadPattern does not release earlier buffers, so the picture is reset before the next
        // pass; MakeViewBitmap needs no such step.
        picture = Picture();
    }
}

TEST_F(ViewGeometryTest, EnlargedBlocksStartWhereTheFractionalOriginPutsThem) {
    LoadPattern(64);
    MakeViewBitmap(11, 6);
    view.zoomExponent = 2;
    view.viewX = 10.25; // work column 10 keeps view columns 0..2 of its block
    view.viewY = 20.5;  // work row 20 keeps view rows 0..1
    Build();
    // The work column and row expected at each view pixel. The origin 10.25 lies 41 view pixels
    // in, one past the start of a block of four, which leaves three of column 10; 20.5 lies 82 in
    // and leaves two of row 20.
    const int column[11] = {10, 10, 10, 11, 11, 11, 11, 12, 12, 12, 12};
    const int row[6] = {20, 20, 21, 21, 21, 21};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 11; ++x)
            ASSERT_EQ(ViewAt(x, y), RenderedAt(column[x], row[y])) << x << "," << y;
}

TEST_F(ViewGeometryTest, EnlargedPictureEndsAtItsLastPixel) {
    LoadPattern(64);
    MakeViewBitmap(40, 40);
    view.zoomExponent = 1;
    view.viewX = view.viewY = 50; // work pixels 50..63 fill view 0..27
    Build();
    EXPECT_EQ(ViewAt(27, 27), RenderedAt(63, 63));
    EXPECT_EQ(ViewAt(28, 27), CheckerAt(28, 27));
    EXPECT_EQ(ViewAt(27, 28), CheckerAt(27, 28));
}

TEST_F(ViewGeometryTest, ReductionSamplesTheLowerLeftPixelOrTheTruncatedMean) {
    // From origin (0.5, 1.75) view pixel (x, y) covers work columns 2x+1.. and rows 2y+2..
    struct Origin { double viewX, viewY; int column, row; };
    // A fractional origin moves up to the next whole work pixel, 0.5 to 1 and 1.75 to 2. Even the
    // last block, up to column 60 and row 61, stays inside the 64 pixels, so no mean is taken over
    // a partly covered block.
    for (const Origin o : {Origin{0, 0, 0, 0}, Origin{0.5, 1.75, 1, 2}})
        for (const int strict : {0, 1}) {
            SCOPED_TRACE(testing::Message() << o.viewX << "," << o.viewY << " strict " << strict);
            LoadPattern(64);
            MakeViewBitmap(30, 30);
            view.zoomExponent = -1;
            view.viewX = o.viewX;
            view.viewY = o.viewY;
            Build(strict == 1);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 30; ++x) {
                    const int c = 2 * x + o.column, r = 2 * y + o.row;
                    Pixel expected = RenderedAt(c, r);
                    // The bytes are added as int, so the sum cannot wrap, and the division drops
                    // the fraction. In the third channel the block at (0, 0) holds 1, 8, 14 and
                    // 21: the mean is 44 / 4 = 11, where plain sampling gives 1.
                    if (strict)
                        for (int k = 0; k < 3; ++k)
                            expected[k] = uint8_t((RenderedAt(c, r)[k] + RenderedAt(c + 1, r)[k] +
                                                   RenderedAt(c, r + 1)[k] + RenderedAt(c + 1, r + 1)[k]) /
                                                  4);
                    ASSERT_EQ(ViewAt(x, y), expected) << x << "," << y;
                }
            picture = Picture();
        }
}

TEST_F(ViewGeometryTest, StrictReductionOfAWholeLargePictureDoesNotOverflow) {
    // 8192 x 8192 x 255 per channel is beyond 32 bits; the view needs renderedPixels only.
    picture.workSize = 8192;
    picture.renderedPixels = static_cast<uint8_t*>(AllocateZeroed(ColourBufferBytes(8192)));
    // Stops the test here if the large allocation fails, before memset writes through a null
    // pointer.
    ASSERT_NE(picture.renderedPixels, nullptr);
    std::memset(picture.renderedPixels, 255, ColourBufferBytes(8192));
    MakeViewBitmap(4, 4);
    view.zoomExponent = -13; // view pixel (0, 0) covers the whole work area
    Build(true);
    EXPECT_EQ(ViewAt(0, 0), (Pixel{255, 255, 255}));
    // The next view pixel starts at work column 8192, just past the picture.
    EXPECT_EQ(ViewAt(1, 0), CheckerAt(1, 0));
}

TEST_F(ViewGeometryTest, FitCentresWhereTheViewIsLargerAndClampsWhereItIsSmaller) {
    LoadPattern(512);
    MakeViewBitmap(1000, 200);
    view.viewX = 30;
    view.viewY = 400; // 400 + 200 > 512
    FitViewToPicture(view, picture.workSize);
    // The width of 1000 exceeds 512, so it is centred whatever viewX was: (512 - 1000) / 2 = -244.
    // The height of 200 fits inside, so viewY is only pulled back to 512 - 200 = 312.
    EXPECT_EQ(view.viewX, -244);
    EXPECT_EQ(view.viewY, 312);
    // Below the lower limit the origin is clamped to 0.
    view.viewY = -5;
    FitViewToPicture(view, picture.workSize);
    EXPECT_EQ(view.viewY, 0);
}

} // namespace
