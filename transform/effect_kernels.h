#pragma once
// The forty effect kernels, the effect list and the process-wide random generator.
#include <cstdint>

constexpr int effectCount = 40;

// List order: effectNames[p] is shown at list position p and stands for kind effectOrder[p].
extern const char* const effectNames[effectCount];
extern const int32_t effectOrder[effectCount];

// List position of a kind (the last match wins; -1 for none), and the name shown for it
// ("" for a kind outside the list).
int EffectListPosition(int32_t kind);
const char* EffectName(int32_t kind);

// Kernel of settings.selectedEffect at horizontal index a, vertical magnitude b, direction
// theta and squared-radius scale s; 0 for a kind outside 0..39.
double EffectKernel(int32_t a, int32_t b, double theta, double s);

// The generator: state = state * 214013 + 2531011, yields (state >> 16) & 0x7FFF.
int32_t DrawRandom();
extern uint32_t randomState;
