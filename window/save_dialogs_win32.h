#pragma once
// The save dialog "名前を付けて保存" and the save-mode dialog "保存".
#include <windows.h>

#include <cstdint>

#include "window/window_state.h"

// 1 when the file was written in this mode; 0 after cancel or a failed write.
int SaveAsDialog(WindowState& state, HWND owner, int32_t mode);
// DIALOG 104 over the workspace's save mode; 1 after OK, 0 after cancel.
int SaveModeDialog(HWND owner, int32_t& saveMode);
