/*
 * Picks the plain or the AVX2 brightness loop by processor and runs a span of pixels through the
 * path the caller names.
 */
#include "image/brightness_pixels.h"

#include "transform/processor_features.h"

bool BrightnessPathAvailable(BrightnessPath path) {
    return path == BrightnessPath::plain || ProcessorHasAvx2();
}

BrightnessPath BestBrightnessPath() {
    static const BrightnessPath best =
        BrightnessPathAvailable(BrightnessPath::avx2) ? BrightnessPath::avx2 : BrightnessPath::plain;
    return best;
}

void BrightnessOfPixels(BrightnessPath path, const uint8_t* pixels, float* plane, size_t count) {
    // Availability is not checked again here, so avx2 may be passed only where
    // BrightnessPathAvailable accepts it.
    if (path == BrightnessPath::avx2) return BrightnessOfPixelsAvx2(pixels, plane, count);
    for (size_t i = 0; i < count; ++i) plane[i] = BrightnessOf(pixels + 3 * i);
}
