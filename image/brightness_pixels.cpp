#include "image/brightness_pixels.h"

bool BrightnessPathAvailable(BrightnessPath path) {
    if (path == BrightnessPath::plain) return true;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

BrightnessPath BestBrightnessPath() {
    static const BrightnessPath best =
        BrightnessPathAvailable(BrightnessPath::avx2) ? BrightnessPath::avx2 : BrightnessPath::plain;
    return best;
}

void BrightnessOfPixels(BrightnessPath path, const uint8_t* pixels, float* plane, size_t count) {
    if (path == BrightnessPath::avx2) return BrightnessOfPixelsAvx2(pixels, plane, count);
    for (size_t i = 0; i < count; ++i) plane[i] = BrightnessOf(pixels + 3 * i);
}
