#include "transform/effect_kernels.h"

#include <array>
#include <utility>

#include "transform/kernel_formulas.h"

const char* const effectNames[effectCount] = {
    "No'1 ノーマル1",  "No'2 ノーマル2",   "No'3 星",          "No'4 ライト1",
    "No'5 ライト2",    "No'6 十字1",       "No'7 十字2",       "No'8 十字3",
    "No'9 十字4",      "No'10 キラキラ",   "No'11 銀河1",      "No'12 銀河2",
    "No'13 ランダム1", "No'14 ランダム2",  "No'15 ランダム3",  "No'16 霞1",
    "No'17 霞2",       "No'18 横",         "No'19 縦",         "No'20 氷",
    "No'21 輪郭1",     "No'22 輪郭2",      "No'23 輪郭3",      "No'24 メタリック1",
    "No'25 メタリック2", "No'26 波源1",    "No'27 波源2",      "No'28 コンパス1",
    "No'29 コンパス2", "No'30 コンパス3",  "No'31 プルルン",   "No'32 ブルルン",
    "No'33 ムニュムニュ", "No'34 メッシュ1", "No'35 メッシュ2", "No'36 花火",
    "No'37 印鑑",      "No'38 日食",       "No'39 焼け付き",   "No'40 めらめら",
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
