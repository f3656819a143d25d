#pragma once
// The brightness of a run of BGR pixels, on the fastest path the processor has. Every path
// gives each pixel the bits of the formula in BrightnessOf.
#include <cstddef>
#include <cstdint>

inline float BrightnessOf(const uint8_t* pixel) {
    const double red = pixel[2], green = pixel[1], blue = pixel[0];
    return float(((0.299 * red + 0.587 * green) + 0.114 * blue) / 255);
}

// The same from 16-bit samples: each on the 8-bit scale, between its steps.
inline float BrightnessOf(const uint16_t* pixel) {
    const double red = pixel[2] / 257.0, green = pixel[1] / 257.0, blue = pixel[0] / 257.0;
    return float(((0.299 * red + 0.587 * green) + 0.114 * blue) / 255);
}

enum class BrightnessPath { plain, avx2 };

bool BrightnessPathAvailable(BrightnessPath path);

// plane[i] = BrightnessOf(pixels + 3 * i) for i in [0, count).
void BrightnessOfPixels(BrightnessPath path, const uint8_t* pixels, float* plane, size_t count);
BrightnessPath BestBrightnessPath();

// Only where the processor has AVX2.
void BrightnessOfPixelsAvx2(const uint8_t* pixels, float* plane, size_t count);
