#pragma once
// The line and thumb operations of the view's two scroll bars. Each takes the bar as read
// from the system, moves the view (viewX or viewY), rebuilds and invalidates it, and
// returns the position to write back to the bar. Without a display bitmap or a work area
// nothing moves and the bar's own position comes back.
#include "window/window_state.h"

struct ScrollBarReading {
    int maximum;  // viewScrollMaximum as set by RebuildView
    int page;
    int position;
};

int ScrollLineLeft(WindowState& state, const ScrollBarReading& bar);
int ScrollLineRight(WindowState& state, const ScrollBarReading& bar);
int ScrollHorizontalThumb(WindowState& state, const ScrollBarReading& bar, int thumbPosition);

// The vertical bar counts from the top of the picture.
int ScrollLineUp(WindowState& state, const ScrollBarReading& bar);
int ScrollLineDown(WindowState& state, const ScrollBarReading& bar);
int ScrollVerticalThumb(WindowState& state, const ScrollBarReading& bar, int thumbPosition);

// Scroll units one line moves: 10 screen pixels at the current zoom, at least 1.
int ScrollLineStep(const Workspace& workspace);
