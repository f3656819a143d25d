#pragma once
// The forty effect kernels and the effect list.
#include <cstdint>

#include "core/language.h"
#include "transform/random_generator.h"

constexpr int effectCount = 40;

// List order: effectNames[p] is shown at list position p and stands for kind effectOrder[p].
// The English names, with the same numbers, say what each looks like.
extern const char* const effectNames[effectCount];
extern const char* const englishEffectNames[effectCount];
extern const int32_t effectOrder[effectCount];

// List position of a kind (the last match wins; -1 for none), and the name shown for it
// ("" for a kind outside the list).
int EffectListPosition(int32_t kind);
const char* EffectName(int32_t kind, Language language = Language::japanese);

// One kernel stage: the kind, its direction, the work size the box and band kinds read and
// the generator the random kinds draw from.
struct KernelChoice {
    int32_t kind = 0;
    bool forward = true;
    int32_t workSize = 0;
    RandomGenerator* random = nullptr;
};

// Kernel of the chosen kind at horizontal index a, vertical magnitude b, direction theta and
// squared-radius scale s; 0 for a kind outside 0..39. The direction is not applied. A kind that
// draws without a generator in the choice draws from a fresh one.
double EffectKernel(const KernelChoice& choice, int32_t a, int32_t b, double theta, double s);
