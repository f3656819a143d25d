#pragma once
// The window program's settings record, stored raw as parameter.ini beside the executable.
#include "window/window_state.h"

// parameter.ini of the program directory into the settings; a missing or damaged file gives
// the defaults, written back.
void LoadSettings(WindowState& state);
void SaveSettings(WindowState& state);
// The window's record from or to a file, its failure shown; 1 on success.
int ReadSettingsFile(WindowState& state, const char* path);
int WriteSettingsFile(WindowState& state, const char* path);
