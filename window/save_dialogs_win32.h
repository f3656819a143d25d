#pragma once
// The save dialog "名前を付けて保存" and the save-mode dialog "保存".
#include <windows.h>

#include <cstdint>

// 1 when the file was written in this mode; 0 after cancel or a failed write.
int SaveAsDialog(HWND owner, int32_t mode);
// DIALOG 104 over workspace.saveMode; 1 after OK, 0 after cancel.
int SaveModeDialog();
