#pragma once
// The view the visible save mode writes, as the window shows a newly loaded picture.
#include <cstdint>
#include <vector>

#include "core/progress_reporter.h"
#include "image/picture.h"
#include "image/picture_writer.h"
#include "image/render_values.h"
#include "image/view.h"

struct VisibleView {
    std::vector<uint8_t> pixels;
    View view;
};

// A width x height view centred on the work area, then zoomed by zoom steps; no bitmap.
View VisibleViewGeometry(const Picture& picture, int32_t width, int32_t height, int32_t zoom);

// That view, its bitmap built from the rendered pixels. Throws std::bad_alloc when its bitmap
// does not fit in memory.
void BuildVisibleView(const Picture& picture, int32_t width, int32_t height, int32_t zoom, bool strictReduction,
                      VisibleView& visible);

// The 16-bit composite of values in the save mode to path, in a format that holds 16 bits: the
// visible mode through view's zoom and position as the 8-bit visible mode shows the rendered
// pixels (noView without a view), the others as WriteDeepComposite writes them. Every failure
// is reported, memory running out as MemoryError::exhausted.
Result WriteDeepPicture(const char* path, const OutputFormat& output, const Picture& picture,
                        const RenderValues& values, int32_t mode, const View* view, bool strictReduction,
                        ProgressReporter& reporter);
