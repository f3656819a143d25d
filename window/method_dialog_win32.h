#pragma once
// The dialog "ルミベール方法": forward or inverse direction for one application.

#include <windows.h>

#include <cstdint>

// DIALOG 101 over the workspace's transform direction; 1 after OK, 0 after cancel.
int TransformMethodDialog(HWND owner, int32_t& transformDirection);
