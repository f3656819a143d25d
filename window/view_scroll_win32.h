#pragma once
// The view's two scroll bars on the real window.
#include <windows.h>

struct MainWindow;

// WM_HSCROLL (horizontal bar) and WM_VSCROLL that did not come from a slider (vertical bar).
void HandleViewScroll(MainWindow& main, UINT message, WPARAM wParam);
