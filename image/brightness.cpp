#include "image/brightness.h"

#include "transform/parallel.h"

namespace {

const char* const brightnessText = "変換対象数値データを作成しています。";

// Every element depends on its own pixel only, and the rows of both are packed, so a range of
// rows is one run of pixels.
void BrightnessOfRows(const Picture& picture, BrightnessPath path, int firstRow, int rowCount) {
    const size_t n = size_t(picture.workSize), first = size_t(firstRow) * n;
    BrightnessOfPixels(path, picture.targetPixels + 3 * first, picture.workPlane + first, size_t(rowCount) * n);
}

} // namespace

bool BuildBrightnessPlane(Picture& picture, ProgressReporter& reporter) {
    if (!picture.Loaded()) return false;
    const AnnouncedStep step(reporter, brightnessText);
    const BrightnessPath path = BestBrightnessPath();
    ParallelFor(picture.workSize, [&](int firstRow, int endRow) {
        BrightnessOfRows(picture, path, firstRow, endRow - firstRow);
    });
    return true;
}

BrightnessRows::BrightnessRows(const Picture& picture, ProgressReporter& reporter)
    : picture(picture), path(BestBrightnessPath()), maker{&Make, this} {
    const AnnouncedStep step(reporter, brightnessText);
}

void BrightnessRows::Make(const void* self, int firstRow, int rowCount) {
    const BrightnessRows& rows = *static_cast<const BrightnessRows*>(self);
    BrightnessOfRows(rows.picture, rows.path, firstRow, rowCount);
}
