#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/live_view.h"
#include "engine/view_geometry.h"
#include "image/render.h"
#include "support/view_fixture.h"

namespace {

// The live view rendered from the rows it reads must be the view of a whole render.
class LiveViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadPattern(picture, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const Pixel p = PatternAt(x, y);
                std::memcpy(picture.targetPixels + 3 * (size_t(y) * n + x), p.data(), 3);
                picture.workPlane[size_t(y) * n + x] = float(std::sin(x * 0.37) * std::cos(y * 0.11) * 900.0);
            }
    }
    void TearDown() override {
        ReleaseBuffer(whole.viewPixels);
        ReleaseBuffer(live.viewPixels);
        EngineTest::TearDown();
    }
    static constexpr int n = 96;
    Picture picture;
    View whole;
    View live;
};

TEST_F(LiveViewTest, EqualsTheViewOfAWholeRenderForEveryZoomAndPlace) {
    RenderValues values;
    values.params = RenderParams{40, 300, 100, -80, 0};
    values.shiftX = 17;
    values.shiftY = -29;
    RecordingReporter reporter;
    ASSERT_TRUE(RenderComposite(picture, values, reporter));
    struct Case { int width, height, zoom; double viewX, viewY; bool strict; };
    const Case cases[] = {
        {40, 30, 0, 20, 33, false},        // inside
        {40, 30, 0, -7, 80, false},        // over the bottom-left and top edges
        {33, 27, 2, 11.37, 0.61, false},   // enlarged, fractional origin
        {50, 50, 3, 90.9, 94.999, false},  // enlarged at the top-right corner
        {37, 19, -2, 3.25, 17.75, true},   // reduced by averaging
        {37, 19, -2, -30.5, 40.125, false},
        {30, 30, -2, 0, 0, false},         // reduced, the whole picture
        {29, 31, -1, 7.5, -3.25, true},
        {200, 150, 0, -50, -40, false},    // the whole picture with a border
        {20, 20, 0, 500, 500, false},      // nothing of the picture
    };
    std::vector<uint8_t> rows;
    for (const Case& c : cases) {
        MakeViewBitmap(whole, c.width, c.height);
        MakeViewBitmap(live, c.width, c.height);
        for (View* v : {&whole, &live}) {
            v->zoomExponent = c.zoom;
            v->viewX = c.viewX;
            v->viewY = c.viewY;
        }
        BuildView(picture, whole, c.strict);
        std::fill(rows.begin(), rows.end(), uint8_t(0x5A)); // no earlier case's rows to lean on
        RenderLiveView(picture, values, live, c.strict, rows);
        EXPECT_EQ(std::memcmp(whole.viewPixels, live.viewPixels, ViewRowBytes(c.width) * c.height), 0)
            << "zoom " << c.zoom << " at " << c.viewX << ", " << c.viewY;
    }
}

} // namespace
