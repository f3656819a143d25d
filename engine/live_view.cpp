/*
 * Rebuilds a view's bitmap for new render values without rendering the whole picture: the view
 * geometry names the rows and columns sampled, the pool renders them into the caller's buffer, and
 * the view is built from it.
 */
#include "engine/live_view.h"

#include "core/parallel.h"
#include "engine/view_geometry.h"
#include "image/render.h"

void RenderLiveView(const Picture& picture, const RenderValues& values, const View& view, bool strictReduction,
                    std::vector<uint8_t>& rows) {
    ViewSources sources;
    if (!picture.Loaded() || !ViewSourcePixels(picture, view, strictReduction, sources)) {
        BuildViewFromRows(picture, view, strictReduction, nullptr, 0);
        return;
    }
    const int32_t first = sources.rows.front();
    const size_t stride = RenderStride(picture.workSize);
    // The buffer spans first to last, gaps included: rows 10, 12 and 14 take five strides, with
    // row 12 at 2 * stride.
    rows.resize(stride * size_t(sources.rows.back() - first + 1));
    const CompositeRenderer renderer(picture, values);
    ParallelFor(int(sources.rows.size()), [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const int32_t row = sources.rows[size_t(i)];
            renderer.RowSpans(row, sources.columns, rows.data() + size_t(row - first) * stride);
        }
    });
    BuildViewFromRows(picture, view, strictReduction, rows.data(), first);
}
