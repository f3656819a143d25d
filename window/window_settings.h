#pragma once
// The window program's settings record, stored raw as parameter.ini beside the executable.
#include "engine/settings.h"

extern Settings settings;
// Executable's directory with its trailing backslash; empty when unknown.
extern char programDirectory[directoryFieldBytes];

// parameter.ini beside the executable into settings; a missing or damaged file gives the
// defaults, written back.
void LoadSettings();
void SaveSettings();
// The window's record from or to a file, its failure shown; 1 on success.
int ReadSettingsFile(const char* path);
int WriteSettingsFile(const char* path);
void ResetSettings();

