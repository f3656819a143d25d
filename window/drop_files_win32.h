#pragma once
// A file dropped on the main window opens as the target picture.
#include <windows.h>

struct MainWindow;

void OpenDroppedFiles(MainWindow& main, HWND window, HDROP drop); // WM_DROPFILES
