#pragma once
// The five sliders and their value boxes on the real window.
#include <windows.h>

#include "window/window_state.h"

// WM_VSCROLL: true when it came from one of the sliders (and was handled here).
bool HandleSliderScroll(WindowState& state, WPARAM wParam, LPARAM lParam);

// Slider i's stored value: clamped to its range, the thumb moved there and the shown value
// written into its box.
void SetSliderValue(Workspace& workspace, int i, long long stored);
// Writes slider i's stored value into its box in the shown form ("%d").
void ShowValue(Workspace& workspace, int i);

// The numbers typed into the five boxes taken onto the sliders, then re-rendered.
void ApplyValueBoxes(WindowState& state);
