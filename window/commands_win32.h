#pragma once
// WM_COMMAND of the main window: the big buttons, the presets, the effect list and the
// apply-values button.
#include <windows.h>

#include "window/window_state.h"

void HandleCommand(WindowState& state, HWND window, WPARAM wParam);
