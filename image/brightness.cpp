#include "image/brightness.h"

#include "app/user_interface.h"
#include "image/workspace.h"
#include "transform/parallel.h"

int BuildBrightnessPlane() {
    if (!TargetLoaded()) return 0;
    ShowWaitCursor();
    ProgressLine("変換対象数値データを作成しています。");
    const size_t n = size_t(workspace.workSize);
    const uint8_t* const pixels = workspace.targetPixels;
    float* const plane = workspace.workPlane;
    // Every element depends on its own pixel only, so rows may be spread over workers.
    ParallelFor(int(n), [&](int firstRow, int endRow) {
        for (size_t i = size_t(firstRow); i < size_t(endRow); ++i)
            for (size_t j = 0; j < n; ++j) {
                const uint8_t* pixel = pixels + 3 * (i * n + j);
                const double red = pixel[2], green = pixel[1], blue = pixel[0];
                plane[i * n + j] = float(((0.299 * red + 0.587 * green) + 0.114 * blue) / 255);
            }
    });
    ShowArrowCursor();
    SetStatusText(doneText);
    return 1;
}
