#include "image/brightness.h"

#include "image/brightness_pixels.h"
#include "transform/parallel.h"

bool BuildBrightnessPlane(Picture& picture, ProgressReporter& reporter) {
    if (!picture.Loaded()) return false;
    const AnnouncedStep step(reporter, "変換対象数値データを作成しています。");
    const size_t n = size_t(picture.workSize);
    const uint8_t* const pixels = picture.targetPixels;
    float* const plane = picture.workPlane;
    const BrightnessPath path = BestBrightnessPath();
    // Every element depends on its own pixel only, and the rows of both are packed, so a
    // range of rows is one run of pixels.
    ParallelFor(int(n), [&](int firstRow, int endRow) {
        const size_t first = size_t(firstRow) * n;
        BrightnessOfPixels(path, pixels + 3 * first, plane + first, size_t(endRow - firstRow) * n);
    });
    return true;
}
