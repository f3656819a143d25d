#include "image/brightness.h"

#include "transform/parallel.h"

bool BuildBrightnessPlane(Picture& picture, ProgressReporter& reporter) {
    if (!picture.Loaded()) return false;
    const AnnouncedStep step(reporter, "変換対象数値データを作成しています。");
    const size_t n = size_t(picture.workSize);
    const uint8_t* const pixels = picture.targetPixels;
    float* const plane = picture.workPlane;
    // Every element depends on its own pixel only, so rows may be spread over workers.
    ParallelFor(int(n), [&](int firstRow, int endRow) {
        for (size_t i = size_t(firstRow); i < size_t(endRow); ++i)
            for (size_t j = 0; j < n; ++j) {
                const uint8_t* pixel = pixels + 3 * (i * n + j);
                const double red = pixel[2], green = pixel[1], blue = pixel[0];
                plane[i * n + j] = float(((0.299 * red + 0.587 * green) + 0.114 * blue) / 255);
            }
    });
    return true;
}
