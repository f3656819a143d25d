#pragma once
// Bringing the target and background pictures into the workspace.
#include <cstdint>

// Smallest power of two from 64 to 8192 holding a picture whose longer side is m.
int32_t ChooseWorkSize(int32_t m);

int LoadTargetImage(const char* path);
int LoadBackgroundImage(const char* path);
int LoadTargetAndShow(const char* path);
int LoadBackgroundAndShow(const char* path);
