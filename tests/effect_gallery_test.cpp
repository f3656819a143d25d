#include <cstring>
#include <thread>
#include <vector>

#include "engine/effect_gallery.h"
#include "transform/effect_kernels.h"
#include "support/test_support.h"

namespace {

using EffectGalleryTest = EngineTest;

Picture PictureOf(int32_t n, int32_t width, int32_t height, uint8_t value) {
    Picture picture;
    picture.workSize = n;
    picture.sourceWidth = width;
    picture.sourceHeight = height;
    picture.targetPixels = AllocateBuffer<uint8_t>(ColourBufferBytes(n));
    picture.workPlane = AllocateBuffer<float>(PlaneBytes(n));
    picture.renderedPixels = AllocateBuffer<uint8_t>(RenderStride(n) * size_t(n));
    std::memset(picture.targetPixels, value, ColourBufferBytes(n));
    return picture;
}

TEST_F(EffectGalleryTest, ReductionIsThePowerOfTwoThatFitsThePicturesPart) {
    struct Case {
        int32_t n, width, height, tile, reduction;
    };
    const Case cases[] = {
        {128, 100, 60, 128, 1}, {128, 100, 60, 64, 2}, {128, 60, 65, 64, 2},
        {64, 50, 40, 256, 1},   {8192, 30000, 20000, 256, 32}, // cropped into the work area
    };
    for (const Case& c : cases) {
        Picture picture;
        picture.workSize = c.n;
        picture.sourceWidth = c.width;
        picture.sourceHeight = c.height;
        EXPECT_EQ(GalleryReduction(picture, c.tile), c.reduction) << c.n << " " << c.width << "x" << c.height;
    }
}

// A tile larger than the work area holds it in its centre, black around.
TEST_F(EffectGalleryTest, TileLargerThanTheWorkAreaCentresIt) {
    const Picture picture = PictureOf(64, 64, 64, 200);
    const Picture tile = GalleryTilePicture(picture, 128);
    ASSERT_TRUE(tile.Loaded());
    for (int32_t y : {0, 31, 32, 95, 96, 127})
        for (int32_t x : {0, 31, 32, 95, 96, 127}) {
            const bool inside = x >= 32 && x < 96 && y >= 32 && y < 96;
            EXPECT_EQ(tile.targetPixels[size_t(3) * (size_t(y) * 128 + size_t(x))], inside ? 200 : 0) << x << "," << y;
        }
}

// Tiles come in list order, and a stop asked for after the third ends the gallery there.
TEST_F(EffectGalleryTest, TilesArriveInListOrderUntilAStop) {
    struct StopAfter : ProgressReporter {
        int tiles = 0;
        int limit = 40;
        bool StopRequested() const override { return tiles >= limit; }
    };
    const Picture picture = PictureOf(64, 40, 30, 90);
    for (const int limit : {40, 3}) {
        StopAfter reporter;
        reporter.limit = limit;
        std::vector<int> numbers;
        const bool whole = MakeEffectGallery(picture, 64, RenderValues{}, reporter, [&](const GalleryTile& tile) {
            numbers.push_back(tile.number);
            ++reporter.tiles;
        });
        EXPECT_EQ(whole, limit == 40);
        ASSERT_EQ(numbers.size(), size_t(limit));
        for (int i = 0; i < limit; ++i) EXPECT_EQ(numbers[size_t(i)], i + 1);
    }
}

// The window makes its gallery on a worker while its own thread may run the pool too: two
// galleries of one picture side by side give the tiles one gives alone.
TEST_F(EffectGalleryTest, TwoGalleriesSideBySideGiveTheTilesOfOne) {
    Picture picture = PictureOf(128, 100, 60, 0);
    for (size_t i = 0; i < ColourBufferBytes(128); ++i) picture.targetPixels[i] = uint8_t(i * 7 % 251);
    const auto tilesOf = [&](std::vector<std::vector<uint8_t>>& tiles) {
        MakeEffectGallery(picture, 64, RenderValues{}, SilentReporter(), [&](const GalleryTile& tile) {
            tiles.emplace_back(tile.rows, tile.rows + size_t(tile.size) * RenderStride(tile.size));
        });
    };
    std::vector<std::vector<uint8_t>> alone, beside, onThread;
    tilesOf(alone);
    std::thread worker([&] { tilesOf(onThread); });
    tilesOf(beside);
    worker.join();
    ASSERT_EQ(alone.size(), size_t(effectCount));
    EXPECT_TRUE(beside == alone);
    EXPECT_TRUE(onThread == alone);
}

} // namespace
