#pragma once
// Colouring the plane and compositing it with the target and background pictures.
#include "core/progress_reporter.h"
#include "image/picture.h"
#include "image/render_values.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct ChannelWeights {
    double blue;
    double green;
    double red;
};
// Columns [begin, end) of a row.
struct ColumnSpan {
    int32_t begin;
    int32_t end;
};
class LevelTable;
class PlaneRelease;

// Whether the plane stays for later renders or goes back to the system as its rows are
// rendered (image/plane_release.h), for a run that renders once.
enum class PlaneAfterRender { kept, givenBack };

// The composite row by row, for one picture (its target buffers present) and one set of
// values: a whole render, or the rows of a file as it is written.
class CompositeRenderer {
public:
    CompositeRenderer(const Picture& picture, const RenderValues& values);
    ~CompositeRenderer();
    // Rows firstRow..firstRow + rowCount - 1 of the composite (bottom row first) into rows,
    // stride bytes apart, spread over the workers; then tells release, where given, of the
    // plane rows they read.
    void Rows(int32_t firstRow, int32_t rowCount, uint8_t* rows, size_t stride,
              PlaneRelease* release = nullptr) const;
    // The columns of spans of composite row y into row (column x at byte 3x), as Rows writes
    // them; the row's other bytes are left as they are.
    void RowSpans(int32_t y, const std::vector<ColumnSpan>& spans, uint8_t* row) const;
    // The same rows as 16-bit samples, stride samples apart: each channel's value before its
    // 8-bit cut, scaled to 0..65535 within the step of its 8-bit value, so that a sample
    // divided by 257 and truncated is the byte Rows writes. Where the picture keeps 16-bit
    // samples (targetDeep, backgroundDeep) they are read in place of its bytes, with the
    // plane made from them.
    void DeepRows(int32_t firstRow, int32_t rowCount, uint16_t* rows, size_t stride) const;
    // The row of the plane and of the target that composite row y reads; the rows after it
    // read those after that one, on from row 0 past the last.
    int32_t PlaneRowOf(int32_t y) const;

private:
    struct RowSources {
        const float* plane;
        const uint8_t* target;
        const uint8_t* background;
    };
    void RowColumns(const RowSources& block, int32_t k, int32_t begin, int32_t end, uint8_t* out) const;
    RowSources SourcesOf(int32_t y, std::vector<uint8_t>& targetScratch, std::vector<uint8_t>& backgroundScratch,
                         int32_t rows = 1, bool withTarget = true) const;

    const Picture& picture;
    ChannelWeights weights;
    double gain;
    std::unique_ptr<LevelTable> original;
    bool originalKept; // the original's table gives back the computed byte: no look-up
    std::unique_ptr<LevelTable> background; // null without a background picture
    int32_t shiftX, shiftY;
};

// Fills the picture's renderedPixels; false (nothing touched) when a target buffer is absent.
// With the plane given back, the picture has none afterwards.
bool RenderComposite(Picture& picture, const RenderValues& values, ProgressReporter& reporter,
                     PlaneAfterRender plane = PlaneAfterRender::kept);

// The 16-bit composite into rows: N rows of DeepRowSamples(N), bottom row first. false
// (nothing touched) when a target buffer is absent. Throws std::bad_alloc when rows cannot grow.
bool RenderDeepComposite(const Picture& picture, const RenderValues& values, ProgressReporter& reporter,
                         std::vector<uint16_t>& rows);

// Colour components 0..1 of a hue position 0..6; false (and black) outside it.
bool HueToRgb(double h, double& r, double& g, double& b);
