#pragma once
// A view onto a picture's rendered pixels: its bitmap, zoom, position and scroll bars.
#include <cstdint>
#include <vector>

#include "image/picture.h"
#include "image/render.h"
#include "image/view.h"

// The scroll bars' range is 0..viewScrollMaximum.
inline constexpr int viewScrollMaximum = 32767;

struct ScrollBarSetting {
    int page = 0;
    int position = 0;
    bool enabled = false;
};

struct ViewScrollBars {
    enum class Change { none, disableBoth, set } change = Change::none;
    ScrollBarSetting horizontal;
    ScrollBarSetting vertical;
};

// Fills the view's bitmap (when it has one) at its zoom and position: the checkerboard and
// the visible part of the rendered pixels, reduced by averaging when strictReduction is set.
// Returns what the scroll bars become.
ViewScrollBars BuildView(const Picture& picture, const View& view, bool strictReduction);
// The same from rows holding work-area rows firstRow on (RenderStride apart) in place of the
// rendered pixels; they must hold the pixels ViewSourcePixels gives.
ViewScrollBars BuildViewFromRows(const Picture& picture, const View& view, bool strictReduction,
                                 const uint8_t* rows, int firstRow);
// The view's bitmap in 16 bits: pixels (viewHeight rows of DeepRowSamples(viewWidth)) built
// as BuildView builds the view's own from rows, the 16-bit composite (RenderDeepComposite).
void BuildDeepView(const Picture& picture, const View& view, bool strictReduction, const uint16_t* rows,
                   uint16_t* pixels);

// The work-area pixels a view reads: the columns of each of its rows.
struct ViewSources {
    std::vector<int32_t> rows; // ascending
    std::vector<ColumnSpan> columns; // ascending, apart
};
// Fills sources for the view of picture at its zoom; false (and both empty) when it shows none.
bool ViewSourcePixels(const Picture& picture, const View& view, bool strictReduction, ViewSources& sources);

// Puts the view's origin where a newly loaded picture of work size n starts: centred.
void CentreView(View& view, int n);
// Moves the view inside the picture where it can, centres the picture where it cannot.
void FitViewToPicture(View& view, int n);
// Changes the zoom by step (the exponent stays within minZoomExponent..maxZoomExponent of
// view_coordinates.h), keeping the view's centre, then fits the view to the picture.
void ZoomView(View& view, int n, int step);
