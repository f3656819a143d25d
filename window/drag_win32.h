#pragma once
// Dragging the picture with the left button on the real window.
#include <windows.h>

void StartDragAtCursor(HWND window); // WM_LBUTTONDOWN
void DragToCursor(HWND window);      // WM_MOUSEMOVE
void EndDragAtCursor(HWND window);   // WM_LBUTTONUP
