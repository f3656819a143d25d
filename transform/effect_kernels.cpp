/*
 * Ties effect kinds to their list positions, names and kernel formulas. The name arrays are
 * indexed by list position, the kernel table by the slot KernelSlot gives for a kind, and
 * effectOrder links position to kind. The kernel table is built at compile time, so choosing a
 * formula at run time takes one indexed call.
 */
#include "transform/effect_kernels.h"

#include <array>
#include <utility>

#include "transform/kernel_formulas.h"

const char* const effectNames[effectCount] = {
#include "transform/effect_names.inc"
};

const char* const englishEffectNames[effectCount] = {
    "No.1 Glow 1",         "No.2 Glow 2",        "No.3 Star",           "No.4 Light 1",
    "No.5 Light 2",        "No.6 Cross 1",       "No.7 Cross 2",        "No.8 Cross 3",
    "No.9 Cross 4",        "No.10 Sparkle",      "No.11 Galaxy 1",      "No.12 Galaxy 2",
    "No.13 Random glow 1", "No.14 Random glow 2", "No.15 Random glow 3", "No.16 Haze 1",
    "No.17 Haze 2",        "No.18 Horizontal streak", "No.19 Vertical streak", "No.20 Ice",
    "No.21 Outline 1",     "No.22 Outline 2",    "No.23 Outline 3",     "No.24 Metallic 1",
    "No.25 Metallic 2",    "No.26 Ripples 1",    "No.27 Ripples 2",     "No.28 Compass 1",
    "No.29 Compass 2",     "No.30 Compass 3",    "No.31 Wobble",        "No.32 Shudder",
    "No.33 Squish",        "No.34 Mesh 1",       "No.35 Mesh 2",        "No.36 Fireworks",
    "No.37 Seal stamp",    "No.38 Eclipse",      "No.39 Burn-in",       "No.40 Flames",
};

const int32_t effectOrder[effectCount] = {
    0,  34, 2,  38, 39, 1,  3,  5,  6,  4,  7,  8,  28, 29, 30, 9,  20, 22, 21, 32,
    13, 10, 33, 35, 36, 12, 31, 24, 26, 27, 25, 23, 16, 14, 15, 37, 11, 17, 18, 19,
};

int EffectListPosition(int32_t kind) {
    int position = -1;
    for (int p = 0; p < effectCount; ++p)
        if (effectOrder[p] == kind) position = p;
    return position;
}

const char* EffectName(int32_t kind, Language language) {
    const int position = EffectListPosition(kind);
    if (position < 0) return "";
    return (language == Language::japanese ? effectNames : englishEffectNames)[position];
}

namespace {

using KernelFunction = double (*)(int32_t, int32_t, double, const KernelInputs&);

template <size_t... kinds>
constexpr std::array<KernelFunction, sizeof...(kinds)> LibraryKernels(std::index_sequence<kinds...>) {
    // Expands in ascending order, so element i is the formula instantiated for i.
    return {&KernelFormula<int32_t(kinds), LibraryMath>...};
}

constexpr auto libraryKernels = LibraryKernels(std::make_index_sequence<kernelSlotCount>());

} // namespace

double EffectKernel(const KernelChoice& choice, int32_t a, int32_t b, double theta, double s) {
    // Declared at function scope because inputs may keep its address until the kernel returns;
    // made anew on each call, it carries no draws over to the next element.
    RandomGenerator fresh;
    const KernelInputs inputs{s, choice.workSize, choice.random ? choice.random : &fresh};
    // The array index is unchecked, so KernelSlot has to give a slot below kernelSlotCount even
    // for a kind outside the list.
    return libraryKernels[size_t(KernelSlot(choice.kind))](a, b, theta, inputs);
}
