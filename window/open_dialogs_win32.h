#pragma once
// The open dialog "読み込み" in front of the target and background loads.
#include <windows.h>

#include "window/window_state.h"

// 1 when a picture was chosen and loaded; 0 after cancel or a failed load.
int OpenTargetDialog(WindowState& state, HWND owner);
// Only while a target is loaded.
int OpenBackgroundDialog(WindowState& state, HWND owner);

