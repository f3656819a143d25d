#pragma once
// Writing the composite as a 24-bit BMP in one of the three save modes.
#include <cstdint>

#include "app/progress_reporter.h"
#include "image/picture.h"
#include "image/view.h"

enum SaveMode : int32_t { saveInternal = 0, saveTrimmed = 1, saveVisible = 2 };

// The picture's region of renderedPixels written by the trimmed mode.
struct TrimmedRegion {
    int32_t x0, y0, width, height;
};
TrimmedRegion TrimmedSaveRegion(int32_t n, int32_t sourceWidth, int32_t sourceHeight);

// Writes the region of the mode to path, replacing a file there: the whole rendered work
// area, the loaded picture's part of it, or the view's bitmap (view may be null). Fails with
// noView for the visible mode without a view bitmap, and with nothingToWrite for an unknown
// mode or when there is no rendered picture.
Result WriteBmp(const char* path, const Picture& picture, const View* view, int32_t mode,
                ProgressReporter& reporter);
