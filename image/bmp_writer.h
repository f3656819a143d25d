#pragma once
// Writing the composite as a 24-bit BMP in one of the three save modes.
#include <cstdint>

#include "core/progress_reporter.h"
#include "image/picture.h"
#include "image/render.h"
#include "image/save_region.h"
#include "image/view.h"

class InverseRowsLeft;

// Writes the region of the mode (RegionOfMode, whose failures it reports) to path,
// replacing a file there.
Result WriteBmp(const char* path, const Picture& picture, const View* view, int32_t mode,
                ProgressReporter& reporter);

// The internal or trimmed mode as WriteBmp writes it, with the rows rendered by renderer a
// block at a time as they go out: the whole rendered work area is never held at once. With
// rowsLeft, the plane's rows still need that inverse row pass, and each is transformed just
// before it is rendered (rows the file never shows stay as they are).
// Fails with nothingToWrite for another mode or without the target's buffers.
Result WriteRenderedBmp(const char* path, const Picture& picture, const CompositeRenderer& renderer, int32_t mode,
                        ProgressReporter& reporter, InverseRowsLeft* rowsLeft = nullptr);

// The size of the file WriteRenderedBmp writes; 0 where it fails.
uint64_t RenderedBmpFileBytes(const Picture& picture, int32_t mode);
