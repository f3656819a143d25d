#pragma once
// A file dropped on the main window opens as the target picture.
#include <windows.h>

void OpenDroppedFiles(HWND window, HDROP drop); // WM_DROPFILES
