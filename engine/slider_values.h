#pragma once
// The five sliders' values: the stored slider positions, the values shown to the user, the
// parsing of a value box and the six presets that remember them.
#include <cstdint>

#include "engine/settings.h"
#include "image/render_values.h"

constexpr int sliderCount = 5;

// Index order: lightness, saturation, hue, original level, background level.
struct SliderRange {
    int32_t minimum;
    int32_t maximum;
    int32_t shownBase; // shown = shownBase - stored
};
extern const SliderRange sliderRanges[sliderCount];

// The positions the sliders start at on every run (shown 500, 300, 250, 0, 0).
inline constexpr RenderParams initialRenderParams{499, 699, 350, 0, 0};

int32_t& RenderParamOf(RenderParams& params, int index);

// For a stored value within the slider's range.
int32_t ShownValue(int index, int32_t stored);
// Wide, so that no shown value can overflow before it is clamped.
int64_t StoredFromShown(int index, int64_t shown);
int32_t ClampStored(int index, int64_t stored);

// A value box's text: leading white space, an optional sign, then digits up to the first
// non-digit; no digits gives 0. Saturates at the 32-bit limits.
int32_t ParseValueBoxText(const char* text);

// What a preset recalls: every slider value clamped to its range, the family as stored and
// the effect kind clamped to 0..39.
struct RecalledPreset {
    RenderParams params;
    int32_t additiveComposite;
    int32_t effect;
};
RecalledPreset Recall(const PresetRecord& preset);
