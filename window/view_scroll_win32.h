#pragma once
// The view's two scroll bars on the real window.
#include <windows.h>

#include "window/window_state.h"

// WM_HSCROLL (horizontal bar) and WM_VSCROLL that did not come from a slider (vertical bar).
void HandleViewScroll(WindowState& state, UINT message, WPARAM wParam);
