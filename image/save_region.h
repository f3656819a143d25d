#pragma once
// What each save mode writes: the region of the rendered picture or of the view.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/results.h"
#include "image/picture.h"
#include "image/view.h"

enum SaveMode : int32_t { saveInternal = 0, saveTrimmed = 1, saveVisible = 2 };

// The picture's region of renderedPixels written by the trimmed mode.
struct TrimmedRegion {
    int32_t x0, y0, width, height;
};
TrimmedRegion TrimmedSaveRegion(int32_t n, int32_t sourceWidth, int32_t sourceHeight);

// Rows to write: height rows of width B, G, R pixels, the bottom row first, each starting
// stride bytes after the one below it.
struct SaveRegion {
    const uint8_t* firstRow;
    size_t stride;
    int32_t width;
    int32_t height;
    bool rowsPadded; // the source rows already have a BMP file's row length
    int32_t bitsPerChannel = 8; // 16: rows of uint16_t samples (stride still in bytes)
};

// The rows of the mode: the whole rendered work area, the loaded picture's part of it, or
// the view's bitmap (view may be null). Fails with noView for the visible mode without a view
// bitmap, and with nothingToWrite for an unknown mode or when there is no rendered picture.
Result RegionOfMode(const Picture& picture, const View* view, int32_t mode, SaveRegion& region);

// The same for the 16-bit composite (RenderDeepComposite's rows) and the internal or trimmed
// mode; the visible one is DeepViewRegion's.
Result DeepRegionOfMode(const Picture& picture, const std::vector<uint16_t>& rows, int32_t mode, SaveRegion& region);
// The rows of a 16-bit view bitmap of width x height (rows of DeepRowSamples(width)).
SaveRegion DeepViewRegion(const uint16_t* pixels, int32_t width, int32_t height);
