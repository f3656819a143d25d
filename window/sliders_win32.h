#pragma once
// The five sliders and their value boxes on the real window.
#include <windows.h>

#include "window/workspace.h"

struct MainWindow;
struct MainWindowHandles;

// WM_VSCROLL: true when it came from one of the sliders (and was handled here).
bool HandleSliderScroll(MainWindow& main, WPARAM wParam, LPARAM lParam);

// Slider i's stored value: clamped to its range, the thumb moved there and the shown value
// written into its box.
void SetSliderValue(const MainWindowHandles& handles, Workspace& workspace, int i, long long stored);
// Writes slider i's stored value into its box in the shown form ("%d").
void ShowValue(const MainWindowHandles& handles, Workspace& workspace, int i);

// The numbers typed into the five boxes taken onto the sliders, then re-rendered.
void ApplyValueBoxes(MainWindow& main);
