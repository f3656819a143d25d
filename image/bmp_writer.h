#pragma once
// Writing the composite as a 24-bit BMP in one of the three save modes.
#include <cstdint>

#include "app/progress_reporter.h"
#include "image/picture.h"
#include "image/save_region.h"
#include "image/view.h"

// Writes the region of the mode (RegionOfMode, whose failures it reports) to path,
// replacing a file there.
Result WriteBmp(const char* path, const Picture& picture, const View* view, int32_t mode,
                ProgressReporter& reporter);
