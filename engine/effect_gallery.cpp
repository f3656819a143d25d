/*
 * Shows what each effect would do to a picture, on a small copy of it. The picture is reduced once
 * into a tile that is a complete Picture of its own, and then every effect runs on that tile in
 * turn: brightness plane, effect, rendering, callback. The effects share the tile's buffers, so
 * they run one after another, and only the reduction is spread over the workers here.
 */
#include "engine/effect_gallery.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/parallel.h"
#include "engine/effect.h"
#include "image/brightness.h"
#include "image/render.h"
#include "transform/effect_kernels.h"

// The smallest power of two at which the tile covers the longer side of the source, as far as it
// lies in the work area. A 1000x600 source in a work area of 1024 with tiles of 256 gives 4, since
// 512 is less than 1000 and 1024 is not. tileSize must be at least 1.
int32_t GalleryReduction(const Picture& picture, int32_t tileSize) {
    const int32_t n = picture.workSize;
    const int32_t side = std::max(std::min(picture.sourceWidth, n), std::min(picture.sourceHeight, n));
    int32_t f = 1;
    while (int64_t(tileSize) * f < side) f *= 2;
    return f;
}

namespace {

// Where row of the work area (bottom first, 3n bytes) is, read into scratch where need be.
using AreaRow = std::function<const uint8_t*(int32_t row, std::vector<uint8_t>& scratch)>;

// The work area of rowOf reduced into tile, the tile's rows spread over the workers.
void ReduceArea(const AreaRow& rowOf, int32_t n, int32_t f, int32_t t, uint8_t* tile) {
    // Centres the tile on the area: n 1024, t 256 and f 2 give 256, while n 64, t 256 and f 1 give
    // -96.
    const int32_t origin = (n - t * f) / 2; // negative where the tile is larger than the area
    // The divisor stays f * f even where part of a block lies outside the area, so outside pixels
    // count as black.
    const uint32_t count = uint32_t(f) * uint32_t(f);
    ParallelFor(t, [&](int begin, int end) {
        // Sums and scratch belong to one chunk, so the workers share only the tile, where each
        // writes its own rows.
        std::vector<uint32_t> sums(size_t(3) * size_t(t));
        std::vector<uint8_t> scratch;
        for (int32_t y = begin; y < end; ++y) {
            std::fill(sums.begin(), sums.end(), 0u);
            for (int32_t dy = 0; dy < f; ++dy) {
                const int32_t row = origin + y * f + dy;
                if (row < 0 || row >= n) continue;
                const uint8_t* pixels = rowOf(row, scratch);
                for (int32_t x = 0; x < t; ++x)
                    for (int32_t dx = 0; dx < f; ++dx) {
                        const int32_t column = origin + x * f + dx;
                        if (column < 0 || column >= n) continue;
                        for (int c = 0; c < 3; ++c) sums[size_t(3) * x + c] += pixels[size_t(3) * column + c];
                    }
            }
            uint8_t* out = tile + size_t(3) * size_t(t) * size_t(y);
            // Adding half the divisor rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4 =
            // 3.
            for (size_t i = 0; i < sums.size(); ++i) out[i] = uint8_t((sums[i] + count / 2) / count);
        }
    });
}

} // namespace

Picture GalleryTilePicture(const Picture& picture, int32_t t) {
    const int32_t n = picture.workSize;
    const int32_t f = GalleryReduction(picture, t);
    Picture tile;
    tile.workSize = t;
    // Rounded up, so that a partly filled last block still counts: 1001 at f 4 gives 251.
    tile.sourceWidth = (std::min(picture.sourceWidth, n) + f - 1) / f;
    tile.sourceHeight = (std::min(picture.sourceHeight, n) + f - 1) / f;
    tile.targetPixels = AllocateBuffer<uint8_t>(ColourBufferBytes(t));
    tile.renderedPixels = AllocateBuffer<uint8_t>(size_t(t) * RenderStride(t));
    tile.workPlane = AllocateBuffer<float>(PlaneBytes(t));
    if (picture.backgroundPixels) tile.backgroundPixels = AllocateBuffer<uint8_t>(ColourBufferBytes(t));
    // A tile is complete or empty: after a failed allocation the rest is released, and
    // MakeGalleryTiles then returns false.
    if (!tile.Loaded() || (picture.backgroundPixels && !tile.backgroundPixels)) {
        tile.ReleaseAll();
        return tile;
    }
    const size_t rowBytes = size_t(3) * size_t(n);
    const auto reduce = [&](const uint8_t* pixels, const RowFile& rows, uint8_t* into) {
        ReduceArea([&](int32_t row, std::vector<uint8_t>& scratch) {
            return PixelBytes(pixels, rows, size_t(row) * rowBytes, rowBytes, scratch);
        }, n, f, t, into);
    };
    reduce(picture.targetPixels, picture.targetRows, tile.targetPixels);
    if (picture.backgroundPixels) reduce(picture.backgroundPixels, picture.backgroundRows, tile.backgroundPixels);
    return tile;
}

bool MakeGalleryTiles(Picture& tile, const RenderValues& values, ProgressReporter& reporter,
                      const std::function<void(const GalleryTile&)>& tileDone) {
    if (!tile.Loaded()) return false;
    RenderValues unshifted = values;
    // The shifts are dropped, so each tile is rendered without an offset.
    unshifted.shiftX = unshifted.shiftY = 0;
    for (int p = 0; p < effectCount; ++p) {
        if (reporter.StopRequested()) return false;
        // Rebuilt for each effect, because the one before left its result in the plane.
        BuildBrightnessPlane(tile, reporter);
        // A new generator each time keeps an effect's draws independent of how many the earlier
        // effects took.
        RandomGenerator random;
        if (!ApplyEffect(tile, effectOrder[p], true, random, reporter)) return false;
        RenderComposite(tile, unshifted, reporter);
        // Numbered from 1 in effectOrder. The next effect renders into the same tile, so tileDone
        // should finish with the pixels before it returns.
        tileDone(GalleryTile{p + 1, tile.workSize, tile.renderedPixels});
    }
    return true;
}

bool MakeEffectGallery(const Picture& picture, int32_t tileSize, const RenderValues& values,
                       ProgressReporter& reporter, const std::function<void(const GalleryTile&)>& tileDone) {
    if (!picture.targetPixels && !picture.targetRows.IsOpen()) return false;
    Picture tile = GalleryTilePicture(picture, tileSize);
    return MakeGalleryTiles(tile, values, reporter, tileDone);
}
