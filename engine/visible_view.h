#pragma once
// The view the visible save mode writes, as the window shows a newly loaded picture.
#include <cstdint>
#include <vector>

#include "image/picture.h"
#include "image/view.h"

struct VisibleView {
    std::vector<uint8_t> pixels;
    View view;
};

// A width x height view centred on the work area, then zoomed by zoom steps, its bitmap built
// from the rendered pixels. Throws std::bad_alloc when its bitmap does not fit in memory.
void BuildVisibleView(const Picture& picture, int32_t width, int32_t height, int32_t zoom, bool strictReduction,
                      VisibleView& visible);
