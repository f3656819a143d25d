#pragma once
// The six presets between the window's records and its settings file.
#include "window/window_state.h"

// Preset e (0 = A .. 5 = F) into the window's render parameters, compositing family and
// selected effect.
void RecallPreset(WindowState& state, int e);
// The current values into preset e.
void StorePreset(WindowState& state, int e);
