#pragma once
// Dragging the picture with the left button on the real window.
#include <windows.h>

#include "window/window_state.h"

void StartDragAtCursor(WindowState& state, HWND window); // WM_LBUTTONDOWN
void DragToCursor(WindowState& state, HWND window);      // WM_MOUSEMOVE
void EndDragAtCursor(WindowState& state, HWND window);   // WM_LBUTTONUP
