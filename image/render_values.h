#pragma once
// What a render needs besides the picture: the slider positions, the family and the shift.
#include <cstdint>

struct RenderParams {
    // Slider positions as stored (shown values are 999 - v, 999 - v, 600 - v, -v, -v).
    int32_t lightness = 0;
    int32_t saturation = 0;
    int32_t hue = 0;
    int32_t originalLevel = 0;
    int32_t backgroundLevel = 0;
};

struct RenderValues {
    RenderParams params;
    bool additive = true; // additive or multiplicative compositing
    int32_t shiftX = 0;   // circular shift; any value, taken modulo N
    int32_t shiftY = 0;
};
