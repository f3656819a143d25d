#include "engine/live_view.h"

#include "engine/view_geometry.h"
#include "image/render.h"

void RenderLiveView(const Picture& picture, const RenderValues& values, const View& view, bool strictReduction,
                    std::vector<uint8_t>& rows) {
    int first = 0, last = -1;
    if (!picture.Loaded() || !ViewSourceRows(view, picture.workSize, first, last)) {
        BuildViewFromRows(picture, view, strictReduction, nullptr, 0);
        return;
    }
    const size_t stride = RenderStride(picture.workSize);
    rows.resize(stride * size_t(last - first + 1));
    CompositeRenderer(picture, values).Rows(first, last - first + 1, rows.data(), stride);
    BuildViewFromRows(picture, view, strictReduction, rows.data(), first);
}
