#pragma once
// Writing the composite as a 24-bit BMP in one of the three save modes.
#include <cstdint>
#include <string>

#include "app/settings.h"

enum SaveMode : int32_t { saveInternal = 0, saveTrimmed = 1, saveVisible = 2 };

// The picture's region of renderedPixels written by the trimmed mode.
struct TrimmedRegion {
    int32_t x0, y0, width, height;
};
TrimmedRegion TrimmedSaveRegion(int32_t n, int32_t sourceWidth, int32_t sourceHeight);

// Asks before overwriting, then writes the region of the mode. 1 when written.
int WriteBmpFile(const char* path, int32_t mode);

// The save dialog's name rule: ".bmp" appended unless the name ends in it (any letter case).
std::string WithBmpExtension(const std::string& name);

// The dialogs' directory rule: the path up to and including its last backslash (a backslash
// at index 0 does not count); the field is left unchanged when there is none.
void RememberDirectory(char (&field)[directoryFieldBytes], const std::string& path);
