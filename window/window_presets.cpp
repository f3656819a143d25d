#include "window/window_presets.h"

#include "engine/slider_values.h"
#include "window/window_settings.h"
#include "window/workspace.h"

void RecallPreset(int e) {
    const RecalledPreset recalled = Recall(settings.presets[e]);
    workspace.renderParams = recalled.params;
    settings.additiveComposite = recalled.additiveComposite;
    settings.selectedEffect = recalled.effect;
}

void StorePreset(int e) {
    const RenderParams& p = workspace.renderParams;
    settings.presets[e] = PresetRecord{p.lightness,       p.saturation,
                                       p.hue,             p.originalLevel,
                                       p.backgroundLevel, settings.additiveComposite,
                                       settings.selectedEffect};
}
