/*
 * Follows slider values between typed text, stored number and shown number, and in and out of
 * presets. Shown values mirror stored ones, as 999 or 600 minus the stored value or as its
 * negative, so typed text is parsed, mirrored and then clamped on the stored side. Recalling a
 * preset clamps its record into the workspace and settings, and storing one saves those current
 * values.
 */
#include <climits>
#include <string>

#include "window/window_presets.h"
#include "window/window_settings.h"
#include "engine/slider_values.h"
#include "support/test_support.h"

using SliderValuesTest = EngineTest;

// Typed text -> value taken and shown back, per slider, as "apply values" does it.
TEST_F(SliderValuesTest, TypedTextIsParsedClampedAndShownBack) {
    struct Case {
        int slider;
        const char* text;
        int32_t stored;
        int32_t shown;
    };
    const Case cases[] = {
        {2, "-40", 600, 0},     // hue: 640 clamped
        {3, "300", -255, 255},  // original level: -300 clamped
        {3, "-300", 255, -255},
        {0, "abc", 999, 0},     // no digits gives 0
        {0, "12abc", 987, 12},
        {1, "0", 999, 0},
        {4, " \t+17", -17, 17},
        {0, "- 5", 999, 0},     // a sign not followed by digits
        {1, "999", 0, 999},
        {2, "250", 350, 250},
    };
    for (const Case& c : cases) {
        // For hue, "-40" parses to -40, mirrors to 600 + 40 = 640 and is clamped to 600, which is
        // shown as 0. Clamping comes last because the range applies to the stored value.
        const int32_t stored = ClampStored(c.slider, StoredFromShown(c.slider, ParseValueBoxText(c.text)));
        EXPECT_EQ(stored, c.stored) << c.slider << " '" << c.text << "'";
        EXPECT_EQ(ShownValue(c.slider, stored), c.shown) << c.slider << " '" << c.text << "'";
    }
}

TEST_F(SliderValuesTest, LongDigitRunsSaturateInsteadOfOverflowing) {
    const std::string digits(99, '9');
    EXPECT_EQ(ParseValueBoxText(digits.c_str()), INT32_MAX);
    EXPECT_EQ(ParseValueBoxText(("-" + digits).c_str()), INT32_MIN);
    EXPECT_EQ(ParseValueBoxText("2147483648"), INT32_MAX);
    EXPECT_EQ(ParseValueBoxText("-2147483648"), INT32_MIN);
    EXPECT_EQ(ParseValueBoxText("2147483647"), INT32_MAX);
    // The extreme values still land inside every slider's range.
    for (int i = 0; i < sliderCount; ++i) {
        // Mirroring turns the ends round, so the smallest typed value lands on the maximum. The
        // negative of INT32_MIN, 2147483648, does not fit in 32 bits, yet the result still has to
        // end inside the range.
        EXPECT_EQ(ClampStored(i, StoredFromShown(i, INT32_MIN)), sliderRanges[i].maximum);
        EXPECT_EQ(ClampStored(i, StoredFromShown(i, INT32_MAX)), sliderRanges[i].minimum);
    }
}

TEST_F(SliderValuesTest, RecallingDefaultPresetFSetsValuesFamilyAndEffect) {
    RecallPreset(state, 5);
    // Mirrored from the stored preset: 999 - 199, 999 - 489, 600 - 30, 255 and 0.
    const int32_t shown[sliderCount] = {800, 510, 570, 255, 0};
    for (int i = 0; i < sliderCount; ++i)
        EXPECT_EQ(ShownValue(i, RenderParamOf(workspace.renderParams, i)), shown[i]) << i;
    EXPECT_EQ(settings.additiveComposite, 0);
    EXPECT_EQ(settings.selectedEffect, 32);
}

TEST_F(SliderValuesTest, RecallClampsAnEditedPresetAndStoreWritesTheClampedValuesBack) {
    settings.presets[2] = PresetRecord{1200, -5, 601, -1000, 256, 1, 77};
    RecallPreset(state, 2);
    const RenderParams& p = workspace.renderParams;
    EXPECT_EQ(p.lightness, 999);
    EXPECT_EQ(p.saturation, 0);
    EXPECT_EQ(p.hue, 600);
    EXPECT_EQ(p.originalLevel, -255);
    EXPECT_EQ(p.backgroundLevel, 255);
    EXPECT_EQ(settings.selectedEffect, 39);
    // Below the range the effect goes to 0, as 77 went to 39 above; this second recall also sets
    // the effect that StorePreset saves below.
    settings.presets[2].effect = -3;
    RecallPreset(state, 2);
    EXPECT_EQ(settings.selectedEffect, 0);

    StorePreset(state, 4);
    const PresetRecord& stored = settings.presets[4];
    EXPECT_EQ(stored.lightness, 999);
    EXPECT_EQ(stored.saturation, 0);
    EXPECT_EQ(stored.hue, 600);
    EXPECT_EQ(stored.originalLevel, -255);
    EXPECT_EQ(stored.backgroundLevel, 255);
    EXPECT_EQ(stored.additiveComposite, 1);
    EXPECT_EQ(stored.effect, 0);
}
