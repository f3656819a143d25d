#pragma once
// A file dropped on the main window opens as the target picture.
#include <windows.h>

#include "window/window_state.h"

void OpenDroppedFiles(WindowState& state, HWND window, HDROP drop); // WM_DROPFILES
