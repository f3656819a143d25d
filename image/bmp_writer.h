#pragma once
// Writing the composite as a 24-bit BMP in one of the three save modes.
#include <cstdint>

#include "image/dialog_paths.h"

enum SaveMode : int32_t { saveInternal = 0, saveTrimmed = 1, saveVisible = 2 };

// The picture's region of renderedPixels written by the trimmed mode.
struct TrimmedRegion {
    int32_t x0, y0, width, height;
};
TrimmedRegion TrimmedSaveRegion(int32_t n, int32_t sourceWidth, int32_t sourceHeight);

// Asks before overwriting, then writes the region of the mode. 1 when written; 0 after a
// refusal, a message, the beep of mode 2 without a view, or silently for an unknown mode or
// when there is no rendered picture to write.
int WriteBmpFile(const char* path, int32_t mode);
