#pragma once
// The view of a picture for other render values, rendering only the rows it shows: what a
// dragged slider shows before the whole picture is rendered again.
#include <cstdint>
#include <vector>

#include "image/picture.h"
#include "image/render_values.h"
#include "image/view.h"

// Renders the pixels the view reads for values into rows (grown as needed) and builds the
// view's bitmap from them. Reads the picture's target, background and plane only, so it may
// run beside readers of the picture. Throws std::bad_alloc when rows cannot grow.
void RenderLiveView(const Picture& picture, const RenderValues& values, const View& view, bool strictReduction,
                    std::vector<uint8_t>& rows);
