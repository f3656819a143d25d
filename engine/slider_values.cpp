/*
 * Converts slider values between their stored, shown and typed forms, with sliderRanges as the one
 * table of limits. ShownValue and StoredFromShown mirror each other around shownBase. Neither
 * clamps, so a value worked out from user input needs ClampStored before it is kept. Recall takes
 * a preset's values through the same limits.
 */
#include "engine/slider_values.h"

#include <algorithm>
#include <limits>

#include "transform/effect_kernels.h"

const SliderRange sliderRanges[sliderCount] = {
    {0, 999, 999},   // lightness
    {0, 999, 999},   // saturation
    {0, 600, 600},   // hue
    {-255, 255, 0},  // original level
    {-255, 255, 0},  // background level
};

int32_t& RenderParamOf(RenderParams& params, int index) {
    switch (index) {
    case 0: return params.lightness;
    case 1: return params.saturation;
    case 2: return params.hue;
    case 3: return params.originalLevel;
    default: return params.backgroundLevel;
    }
}

int32_t ShownValue(int index, int32_t stored) { return sliderRanges[index].shownBase - stored; }

// For lightness, shown 500 gives 999 - 500 = 499; shown 2000 gives -1001, which ClampStored turns
// into 0.
int64_t StoredFromShown(int index, int64_t shown) { return sliderRanges[index].shownBase - shown; }

int32_t ClampStored(int index, int64_t stored) {
    const SliderRange& range = sliderRanges[index];
    return int32_t(std::clamp<int64_t>(stored, range.minimum, range.maximum));
}

int32_t ParseValueBoxText(const char* text) {
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (isSpace(*text)) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    // Magnitude capped just past the 32-bit range, so 99 digits cannot overflow it.
    constexpr int64_t cap = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        magnitude = std::min(cap, magnitude * 10 + (*text - '0'));
    const int64_t value = negative ? -magnitude : magnitude;
    // The cap of 2147483648 lets a minus sign reach the lowest 32-bit value exactly, while the
    // same positive magnitude is cut to 2147483647.
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

RecalledPreset Recall(const PresetRecord& preset) {
    // The order must match RenderParamOf's indexes, since i picks both the field and its range.
    const int32_t values[sliderCount] = {preset.lightness, preset.saturation, preset.hue,
                                         preset.originalLevel, preset.backgroundLevel};
    RecalledPreset recalled{};
    for (int i = 0; i < sliderCount; ++i) RenderParamOf(recalled.params, i) = ClampStored(i, values[i]);
    recalled.additiveComposite = preset.additiveComposite;
    recalled.effect = std::clamp<int32_t>(preset.effect, 0, effectCount - 1);
    return recalled;
}
