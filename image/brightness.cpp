#include "image/brightness.h"

#include <algorithm>
#include <vector>

#include "image/buffer_pages.h"
#include "core/parallel.h"

namespace {

// The plane's pages are mapped a piece at a time just before the piece is written, while the
// zeros the system fills them with are still in cache.
constexpr size_t pieceElements = size_t(1) << 18;

// Every element depends on its own pixel only, and the rows of both are packed, so a range of
// rows is one run of pixels.
void BrightnessOfRows(const Picture& picture, BrightnessPath path, int firstRow, int rowCount) {
    const size_t n = size_t(picture.workSize), first = size_t(firstRow) * n, count = size_t(rowCount) * n;
    std::vector<uint8_t> scratch;
    for (size_t done = 0; done < count; done += pieceElements) {
        const size_t part = std::min(pieceElements, count - done);
        float* plane = picture.workPlane + first + done;
        MapPagesForWriting(plane, part * sizeof(float));
        if (picture.targetDeep) {
            const uint16_t* deep = picture.targetDeep + 3 * (first + done);
            for (size_t i = 0; i < part; ++i) plane[i] = BrightnessOf(deep + 3 * i);
            continue;
        }
        BrightnessOfPixels(path, PixelBytes(picture.targetPixels, picture.targetRows, 3 * (first + done), 3 * part, scratch), plane, part);
    }
}

} // namespace

bool BuildBrightnessPlane(Picture& picture, ProgressReporter& reporter) {
    if (!picture.Loaded()) return false;
    const AnnouncedStep step(reporter, {ProgressText::brightness});
    const BrightnessPath path = BestBrightnessPath();
    ParallelFor(picture.workSize, [&](int firstRow, int endRow) {
        BrightnessOfRows(picture, path, firstRow, endRow - firstRow);
    });
    return true;
}

BrightnessRows::BrightnessRows(const Picture& picture, ProgressReporter& reporter)
    : picture(picture), path(BestBrightnessPath()), maker{&Make, this} {
    const AnnouncedStep step(reporter, {ProgressText::brightness});
}

void BrightnessRows::Make(const void* self, int firstRow, int rowCount) {
    const BrightnessRows& rows = *static_cast<const BrightnessRows*>(self);
    BrightnessOfRows(rows.picture, rows.path, firstRow, rowCount);
}
