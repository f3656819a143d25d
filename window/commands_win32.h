#pragma once
// WM_COMMAND of the main window: the big buttons, the presets, the effect list and the
// apply-values button.
#include <windows.h>

struct MainWindow;

void HandleCommand(MainWindow& main, HWND window, WPARAM wParam);
