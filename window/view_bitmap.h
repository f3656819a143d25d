#pragma once
// The display bitmap follows the size of the view area; the view keeps its centre.
#include "window/window_state.h"

enum class ZoomButtonChange { disable, enable, leave };

// For a new view area of areaWidth x areaHeight (the layout's viewArea): releases
// viewPixels, allocates it for the new size when that is positive, keeps the work-area
// point at the view's centre, fits the view to the picture and rebuilds it. When the
// allocation fails it beeps and stops there (no bitmap, old viewWidth/viewHeight).
// Returns what becomes of the zoom-in and zoom-out buttons.
ZoomButtonChange ResizeViewBitmap(WindowState& state, int areaWidth, int areaHeight);
