// BuildView: the checkerboard, the scroll bars and the visible part of renderedPixels at one
// to one, enlarged or reduced; BuildDeepView the same of 16-bit rows.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/view_coordinates.h"
#include "engine/view_geometry.h"
#include "core/parallel.h"

namespace {

constexpr uint8_t checkerGrey = 232;
constexpr int checkerSquare = 8;

// A run of view pixels or work-area pixels, inclusive; empty when first > last.
struct Run {
    int first;
    int last;
};

// The geometry and buffers of one build. Keeping strides and pixel size in bytes lets the same
// copy code serve 8-bit and 16-bit rows; only StoreMean needs the real sample type.
struct ViewFrame {
    double viewX;
    double viewY;
    int zoomExponent;
    int n;
    int width;
    int height;
    double s;
    size_t viewStride;
    size_t renderStride;
    size_t pixelBytes; // 3 bytes or 3 16-bit samples; strides are in bytes
    uint8_t* view;
    const uint8_t* rendered; // work-area row firstRow on
    int firstRow;
};

// The row must not lie before firstRow, because the difference is cast to an unsigned size. With
// firstRow 100, row 103 is three strides into the buffer.
const uint8_t* RenderedRow(const ViewFrame& f, int row) {
    return f.rendered + size_t(row - f.firstRow) * f.renderStride;
}

// The frame of rows of 8-bit pixels (the view's bitmap and RenderStride rows); the 16-bit form
// changes its strides and pixel size.
ViewFrame FrameOf(const Picture& picture, const View& view, const uint8_t* rendered, int firstRow) {
    const int n = picture.workSize;
    return ViewFrame{view.viewX,
                     view.viewY,
                     view.zoomExponent,
                     n,
                     view.viewWidth,
                     view.viewHeight,
                     ZoomFactor(view.zoomExponent),
                     ViewRowBytes(view.viewWidth),
                     RenderStride(n),
                     3,
                     view.viewPixels,
                     rendered,
                     firstRow};
}

// The limit must be 0 or more, as std::clamp needs ordered bounds; callers pass a size less one,
// so that size has to be at least 1.
int ClampRun(int64_t value, int limit) { return int(std::clamp<int64_t>(value, 0, limit)); }

// Grey squares on white, grey at the bottom-left corner; row padding stays 255. A byte v
// repeated in both bytes of a 16-bit sample is v * 257, the same grey in 16 bits.
void PaintCheckerboard(const ViewFrame& f) {
    // Two row patterns are built once and then copied: view rows 0..7 take the first, 8..15 the
    // second, and so on. The fill of 255 gives both the white squares and the padding.
    std::vector<uint8_t> rows[2];
    for (int band = 0; band < 2; ++band) {
        rows[band].assign(f.viewStride, 255);
        for (int x = 0; x < f.width; ++x)
            if ((x / checkerSquare + band) % 2 == 0)
                std::memset(&rows[band][f.pixelBytes * size_t(x)], checkerGrey, f.pixelBytes);
    }
    for (int y = 0; y < f.height; ++y)
        std::memcpy(f.view + size_t(y) * f.viewStride, rows[(y / checkerSquare) % 2].data(),
                    f.viewStride);
}

ScrollBarSetting BarSetting(int64_t page, int64_t pos) {
    // Tested on the 64-bit values, before they are narrowed. A page of 16384 at position 16384
    // ends exactly at 32767 and is enabled; one position further disables it. A view that spans
    // the whole picture has a page of 32768 and so gets a disabled bar.
    const bool enabled = page <= viewScrollMaximum && pos >= 0 && pos + page - 1 <= viewScrollMaximum;
    return ScrollBarSetting{ClampToInt(page), ClampToInt(pos), enabled};
}

ViewScrollBars ScrollBarsOf(const ViewFrame& f) {
    // Scroll units per work-area pixel: 32 for a work size of 1024.
    const double u = (viewScrollMaximum + 1.0) / f.n;
    // The vertical position is measured from the top while viewY counts from the bottom, hence n -
    // viewY - height / s. With n 1024, viewY 0 and 512 view rows at one to one, it is 512 * 32 =
    // 16384, the bar's lower end.
    return ViewScrollBars{ViewScrollBars::Change::set,
                          BarSetting(FloorIndex((f.width / f.s) * u + 0.5), FloorIndex(u * f.viewX + 0.5)),
                          BarSetting(FloorIndex((f.height / f.s) * u + 0.5),
                                     FloorIndex(((f.n - f.viewY) - f.height / f.s) * u + 0.5))};
}

void CopyOneToOne(const ViewFrame& f) {
    const ViewSpan spanX = PictureSpan(f.viewX, f.n, 0);
    const ViewSpan spanY = PictureSpan(f.viewY, f.n, 0);
    int x0, x1, y0, y1;
    if (!ClipToView(spanX, f.width, x0, x1) || !ClipToView(spanY, f.height, y0, y1)) return;
    const size_t p = f.pixelBytes;
    const size_t bytes = p * size_t(x1 - x0 + 1);
    // The distance from the picture's first view pixel is the work-area column. An origin of 30
    // puts that first pixel at -30, so view column 0 reads column 30; an origin of -50 puts it at
    // 50, and column 50 reads column 0.
    const size_t sourceColumn = size_t(x0 - spanX.first);
    for (int y = y0; y <= y1; ++y) {
        const size_t sourceRow = size_t(y - spanY.first);
        std::memcpy(f.view + size_t(y) * f.viewStride + p * size_t(x0),
                    RenderedRow(f, int(sourceRow)) + p * sourceColumn, bytes);
    }
}

// The view pixels work-area pixel `cell` covers when enlarged, clamped to 0..extent-1.
Run EnlargedBlock(int cell, double origin, double s, int extent) {
    // At s 2 and origin 0, cell 3 covers floor(6.002) = 6 to floor(8.002) - 1 = 7. Clamping does
    // not empty a block that lies outside the view but moves it onto the edge, so cells should
    // come from EnlargedCells.
    const double e = pixelEdgeBias;
    return Run{ClampRun(FloorIndex(((cell - origin) + e) * s), extent - 1),
               ClampRun(FloorIndex(((cell + 1 - origin) + e) * s) - 1, extent - 1)};
}

// Work-area cells whose blocks reach into a view of `extent` pixels; false when none.
bool EnlargedCells(double origin, double s, int extent, int n, Run& cells) {
    const double e = pixelEdgeBias;
    // With s 2, origin 1 and 10 view pixels, first is ceil(1.499) - 1 = 1 and last is ceil(5.999)
    // - 1 = 5: five cells of two pixels each.
    const int64_t first = CeilIndex((1 / s + origin) - e) - 1;
    const int64_t last = CeilIndex((extent / s + origin) - e) - 1;
    // This has to be decided before clamping, which would turn a range wholly outside the picture
    // into an edge cell.
    if (first > n - 1 || last < 0) return false;
    cells = Run{ClampRun(first, n - 1), ClampRun(last, n - 1)};
    return true;
}

void CopyEnlarged(const ViewFrame& f) {
    Run rows, columns;
    if (!EnlargedCells(f.viewY, f.s, f.height, f.n, rows) ||
        !EnlargedCells(f.viewX, f.s, f.width, f.n, columns))
        return;
    // The column blocks are the same for each row, so they are worked out once; the parallel rows
    // only read them.
    std::vector<Run> columnBlocks;
    for (int c = columns.first; c <= columns.last; ++c)
        columnBlocks.push_back(EnlargedBlock(c, f.viewX, f.s, f.width));
    const size_t p = f.pixelBytes;
    // Blocks of different work-area rows never share a view row.
    ParallelFor(rows.last - rows.first + 1, [&](int begin, int end) {
        for (int r = rows.first + begin; r < rows.first + end; ++r) {
            const Run block = EnlargedBlock(r, f.viewY, f.s, f.height);
            if (block.first > block.last) continue;
            uint8_t* first = f.view + size_t(block.first) * f.viewStride;
            const uint8_t* source = RenderedRow(f, r);
            // These start as an empty range, so left stays above right when no column block covers
            // a view pixel.
            size_t left = SIZE_MAX, right = 0;
            for (size_t i = 0; i < columnBlocks.size(); ++i) {
                const Run b = columnBlocks[i];
                const uint8_t* pixel = source + p * size_t(columns.first + int(i));
                // Only the block's first view row is built pixel by pixel. The loop below copies
                // it to the others: for a block of rows 8..11, row 8 is built and 9..11 are
                // copies.
                for (int x = b.first; x <= b.last; ++x) std::memcpy(first + p * size_t(x), pixel, p);
                if (b.first <= b.last) {
                    left = std::min(left, size_t(b.first));
                    right = std::max(right, size_t(b.last));
                }
            }
            if (left > right) continue;
            // Just the bytes from left to right are copied, which keeps the checkerboard on either
            // side of the picture.
            for (int y = block.first + 1; y <= block.last; ++y)
                std::memcpy(f.view + size_t(y) * f.viewStride + p * left, first + p * left,
                            p * (right - left + 1));
        }
    });
}

// The work-area pixels view pixel `pixel` covers when reduced, clamped to 0..n-1.
Run ReducedBlock(int pixel, double origin, double s, int n) {
    // At s 0.5 and origin 0, view pixel 3 covers ceil(5.999) = 6 to ceil(7.999) - 1 = 7. The next
    // pixel starts at 8, so neighbouring blocks do not overlap.
    const double e = pixelEdgeBias;
    return Run{ClampRun(CeilIndex((pixel / s + origin) - e), n - 1),
               ClampRun(CeilIndex(((pixel + 1) / s + origin) - e) - 1, n - 1)};
}

// Averages each of the three samples over the block. Both runs must be non-empty, or count would
// be 0 and the division fail; CopyReduced checks that first. Sample must match the frame's
// pixelBytes, since both buffers are read and written through it.
template <typename Sample> void StoreMean(const ViewFrame& f, Run rows, Run columns, uint8_t* pixel) {
    uint64_t sum[3] = {0, 0, 0};
    for (int r = rows.first; r <= rows.last; ++r) {
        const Sample* p = reinterpret_cast<const Sample*>(RenderedRow(f, r)) + 3 * size_t(columns.first);
        for (int c = columns.first; c <= columns.last; ++c, p += 3) {
            sum[0] += p[0];
            sum[1] += p[1];
            sum[2] += p[2];
        }
    }
    const uint64_t count =
        uint64_t(rows.last - rows.first + 1) * uint64_t(columns.last - columns.first + 1);
    Sample* out = reinterpret_cast<Sample*>(pixel);
    // Integer division drops the fraction: 10 and 11 average to 10.
    for (int k = 0; k < 3; ++k) out[k] = Sample(sum[k] / count);
}

void CopyReduced(const ViewFrame& f, bool strict) {
    int x0, x1, y0, y1;
    if (!ClipToView(PictureSpan(f.viewX, f.n, f.zoomExponent), f.width, x0, x1) ||
        !ClipToView(PictureSpan(f.viewY, f.n, f.zoomExponent), f.height, y0, y1))
        return;
    std::vector<Run> columnBlocks;
    for (int x = x0; x <= x1; ++x) columnBlocks.push_back(ReducedBlock(x, f.viewX, f.s, f.n));
    const size_t p = f.pixelBytes;
    ParallelFor(y1 - y0 + 1, [&](int begin, int end) {
        for (int y = y0 + begin; y < y0 + end; ++y) {
            const Run rows = ReducedBlock(y, f.viewY, f.s, f.n);
            // An empty row block leaves the checkerboard showing in this view row.
            if (rows.first > rows.last) continue;
            uint8_t* out = f.view + size_t(y) * f.viewStride + p * size_t(x0);
            for (const Run& columns : columnBlocks) {
                // Rounding at the picture's edge could leave a block empty: keep the background.
                if (columns.first <= columns.last) {
                    // Without strict the block's first work-area pixel stands for all of it.
                    // SourceRuns relies on this choice when it lists the pixels a view needs.
                    if (!strict)
                        std::memcpy(out, RenderedRow(f, rows.first) + p * size_t(columns.first), p);
                    else if (p == 3)
                        StoreMean<uint8_t>(f, rows, columns, out);
                    else
                        StoreMean<uint16_t>(f, rows, columns, out);
                }
                // Advances for an empty block too, or the pixels after it would shift to the left.
                out += p;
            }
        }
    });
}

void CopyVisiblePart(const ViewFrame& frame, bool strictReduction) {
    if (frame.zoomExponent == 0)
        CopyOneToOne(frame);
    else if (frame.zoomExponent > 0)
        CopyEnlarged(frame);
    else
        CopyReduced(frame, strictReduction);
}

} // namespace

ViewScrollBars BuildViewFromRows(const Picture& picture, const View& view, bool strictReduction,
                                 const uint8_t* rows, int firstRow) {
    // With no bitmap the result keeps Change::none, so the scroll bars are left as they are.
    if (!view.viewPixels) return {};
    const ViewFrame frame = FrameOf(picture, view, rows, firstRow);
    // The checkerboard has to come first: the copy overwrites only the part the picture covers.
    // Null rows stop after it, with both bars disabled.
    PaintCheckerboard(frame);
    if (!rows) return ViewScrollBars{ViewScrollBars::Change::disableBoth, {}, {}};
    CopyVisiblePart(frame, strictReduction);
    return ScrollBarsOf(frame);
}

void BuildDeepView(const Picture& picture, const View& view, bool strictReduction, const uint16_t* rows,
                   uint16_t* pixels) {
    // The first row is 0, so rows must start at work-area row 0. Everything that FrameOf set for
    // 8-bit pixels, the target buffer included, is replaced before painting, so the view's own
    // bitmap is not written.
    ViewFrame frame = FrameOf(picture, view, reinterpret_cast<const uint8_t*>(rows), 0);
    // DeepRowSamples counts samples while the frame's strides are in bytes, hence the factor.
    frame.viewStride = sizeof(uint16_t) * DeepRowSamples(view.viewWidth);
    frame.renderStride = sizeof(uint16_t) * DeepRowSamples(picture.workSize);
    frame.pixelBytes = 3 * sizeof(uint16_t);
    frame.view = reinterpret_cast<uint8_t*>(pixels);
    PaintCheckerboard(frame);
    CopyVisiblePart(frame, strictReduction);
}

ViewScrollBars BuildView(const Picture& picture, const View& view, bool strictReduction) {
    return BuildViewFromRows(picture, view, strictReduction, picture.renderedPixels, 0);
}

namespace {

// Adds the run first..last (ascending after those added before) to runs, joining it to the
// last run where they touch.
void AddRun(std::vector<ColumnSpan>& runs, int first, int last) {
    // Ends are stored one past the last, so 0..3 becomes {0, 4}. Adding 4..7 then extends it to
    // {0, 8}, while adding 6..7 instead would start a new run. Empty input is ignored, which lets
    // callers pass empty blocks straight in.
    if (first > last) return;
    if (!runs.empty() && first <= runs.back().end)
        runs.back().end = std::max(runs.back().end, int32_t(last + 1));
    else
        runs.push_back({first, last + 1});
}

// The work-area rows and columns the copy of BuildViewFromRows at the view's zoom reads, as runs.
bool SourceRuns(const ViewFrame& f, bool strict, std::vector<ColumnSpan>& rows, std::vector<ColumnSpan>& columns) {
    // Each zoom case uses the same span and block functions as its copy function. A change to what
    // a copy reads has to be made here too, or rows prepared from this list would lack pixels.
    if (f.zoomExponent == 0) {
        const ViewSpan spanX = PictureSpan(f.viewX, f.n, 0), spanY = PictureSpan(f.viewY, f.n, 0);
        int x0, x1, y0, y1;
        if (!ClipToView(spanX, f.width, x0, x1) || !ClipToView(spanY, f.height, y0, y1)) return false;
        // Subtracting the span's start turns clipped view pixels into work-area columns, as
        // CopyOneToOne does.
        AddRun(columns, int(x0 - spanX.first), int(x1 - spanX.first));
        AddRun(rows, int(y0 - spanY.first), int(y1 - spanY.first));
        return true;
    }
    if (f.zoomExponent > 0) {
        Run r, c;
        if (!EnlargedCells(f.viewY, f.s, f.height, f.n, r) || !EnlargedCells(f.viewX, f.s, f.width, f.n, c))
            return false;
        AddRun(rows, r.first, r.last);
        AddRun(columns, c.first, c.last);
        return true;
    }
    int x0, x1, y0, y1;
    if (!ClipToView(PictureSpan(f.viewX, f.n, f.zoomExponent), f.width, x0, x1) ||
        !ClipToView(PictureSpan(f.viewY, f.n, f.zoomExponent), f.height, y0, y1))
        return false;
    // Without averaging, a view pixel reads its block's first work-area pixel only.
    for (int y = y0; y <= y1; ++y) {
        const Run block = ReducedBlock(y, f.viewY, f.s, f.n);
        // For a filled block the minimum is first, giving a run of one row. For an empty one, say
        // 5..4, it is 4, so the run stays empty and AddRun skips it.
        AddRun(rows, block.first, strict ? block.last : std::min(block.first, block.last));
    }
    for (int x = x0; x <= x1; ++x) {
        const Run block = ReducedBlock(x, f.viewX, f.s, f.n);
        AddRun(columns, block.first, strict ? block.last : std::min(block.first, block.last));
    }
    return !rows.empty() && !columns.empty();
}

} // namespace

bool ViewSourcePixels(const Picture& picture, const View& view, bool strictReduction, ViewSources& sources) {
    sources.rows.clear();
    sources.columns.clear();
    // Sizes below 1 are refused here because the clamps further down need a limit of at least 0.
    if (picture.workSize <= 0 || view.viewWidth <= 0 || view.viewHeight <= 0) return false;
    std::vector<ColumnSpan> rowRuns;
    // The null pixels do no harm, as SourceRuns uses only the frame's geometry.
    if (!SourceRuns(FrameOf(picture, view, nullptr, 0), strictReduction, rowRuns, sources.columns)) return false;
    // Rows are listed one by one while columns stay as runs: a run {2, 5} adds rows 2, 3 and 4.
    for (const ColumnSpan& run : rowRuns)
        for (int32_t row = run.begin; row < run.end; ++row) sources.rows.push_back(row);
    return true;
}
