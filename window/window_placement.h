#pragma once
// Bringing the saved window rectangle back onto the screen at start-up.
#include <cstdint>

struct Settings;

constexpr int32_t minimumStartWidth = 600;
constexpr int32_t minimumStartHeight = 400;

// Changes windowX, windowY, windowWidth and windowHeight of the record in place: an edge off
// the screen goes back to 0, and the size is raised to at least 600 x 400.
void ClampWindowToScreen(Settings& record, int32_t screenWidth, int32_t screenHeight);
