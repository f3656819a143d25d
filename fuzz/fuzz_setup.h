#pragma once
// What every target does around one input.
#include <cstdint>

#include "tests/support/recording_ui.h"
#include "window/window_state.h"

// One worker thread, so a fuzzing job uses one core.
void ResetForInput();

// The window's records (default settings) on a recording user interface, fresh for each input.
struct FuzzWindow {
    RecordingUi ui;
    WindowState state{ui};
    Workspace& workspace = state.workspace;
    Settings& settings = state.settings;
};

// The three target buffers of an n x n work area, all zero, as after loading a black picture
// of that size: for targets whose subject is not the pixels.
void LoadBlackPicture(Picture& picture, int32_t n);
