#include "transform/effect_kernels.h"

#include <array>
#include <utility>

#include "transform/kernel_formulas.h"

const char* const effectNames[effectCount] = {
#include "transform/effect_names.inc"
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

const char* EffectName(int32_t kind) {
    const int position = EffectListPosition(kind);
    return position < 0 ? "" : effectNames[position];
}

namespace {

using KernelFunction = double (*)(int32_t, int32_t, double, const KernelInputs&);

template <size_t... kinds>
constexpr std::array<KernelFunction, sizeof...(kinds)> LibraryKernels(std::index_sequence<kinds...>) {
    return {&KernelFormula<int32_t(kinds), LibraryMath>...};
}

constexpr auto libraryKernels = LibraryKernels(std::make_index_sequence<kernelSlotCount>());

} // namespace

double EffectKernel(const KernelChoice& choice, int32_t a, int32_t b, double theta, double s) {
    RandomGenerator fresh;
    const KernelInputs inputs{s, choice.workSize, choice.random ? choice.random : &fresh};
    return libraryKernels[size_t(KernelSlot(choice.kind))](a, b, theta, inputs);
}
