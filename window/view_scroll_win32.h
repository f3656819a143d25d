#pragma once
// The view's two scroll bars on the real window.
#include <windows.h>

// WM_HSCROLL (horizontal bar) and WM_VSCROLL that did not come from a slider (vertical bar).
void HandleViewScroll(UINT message, WPARAM wParam);
