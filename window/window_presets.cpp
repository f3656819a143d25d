/*
 * Copies presets to and from the current values, which lie in two places: the slider values in the
 * workspace, the compositing family and effect in the settings. Neither direction renders or saves
 * the file.
 */
#include "window/window_presets.h"

#include "engine/slider_values.h"

void RecallPreset(WindowState& state, int e) {
    Settings& settings = state.settings;
    const RecalledPreset recalled = Recall(settings.presets[e]);
    state.workspace.renderParams = recalled.params;
    settings.additiveComposite = recalled.additiveComposite;
    settings.selectedEffect = recalled.effect;
}

void StorePreset(WindowState& state, int e) {
    Settings& settings = state.settings;
    const RenderParams& p = state.workspace.renderParams;
    // The record is filled by position, so this order must match its fields.
    settings.presets[e] = PresetRecord{p.lightness,       p.saturation,
                                       p.hue,             p.originalLevel,
                                       p.backgroundLevel, settings.additiveComposite,
                                       settings.selectedEffect};
}
