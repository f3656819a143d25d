/*
 * Turns an announced step into text; the kernel step alone needs its effect's name filled in.
 */
#include "engine/progress_format.h"

#include "transform/effect_kernels.h"

std::string ProgressFormat(const ProgressAnnouncement& step, Language language) {
    if (step.text == ProgressText::kernel) return KernelProgressText(EffectName(step.effectKind, language), language);
    return ProgressTextOf(step.text, language);
}
