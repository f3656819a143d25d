#include "transform/kernel_stage.h"

#include <array>
#include <utility>

#include "transform/compass_stage.h"
#include "transform/glow_exp.h"
#include "transform/kernel_formulas.h"
#include "transform/kernel_visit.h"

namespace {

template <int32_t kind, bool forward> struct KernelFactor {
    static constexpr bool readsTheta = KindReadsTheta(kind);
    static constexpr bool readsSignOfTheta = KindReadsSignOfTheta(kind);
    KernelInputs inputs;

    double operator()(int32_t a, int32_t b, double theta) const {
        return Directed(KernelFormula<kind, UnderflowSkippingMath>(a, b, theta, inputs));
    }

    // The compass kinds' value from their sums and glow (CompassKernel).
    static constexpr bool glows = CompassKindGlows(kind);
    double FromCompassSums(double glow, double first, double second) const {
        return Directed(CompassKernel<kind>(glow, first, second));
    }
    // GlowWithoutPass at a = 1..count of row b, several at a time.
    void RowGlows(int32_t b, int count, double* out) const {
        for (int i = 0; i < count; ++i) out[i] = double((i + 1) * (i + 1) + b * b) * inputs.s;
        GlowWithoutPassOfRadii(out, count, out);
    }

    static double Directed(double v) {
        if constexpr (forward)
            return v;
        else
            return InverseFactor(v);
    }
};

template <int32_t kind, bool forward> void MultiplyKind(float* plane, int n, const KernelInputs& inputs) {
    const KernelFactor<kind, forward> factor{inputs};
    if constexpr (KindDraws(kind))
        MultiplyInVisitingOrder(plane, n, factor);
    else if constexpr (KindIsCompass(kind))
        MultiplyCompassRows(plane, n, factor, CompassTermsOf(kind));
    else
        MultiplyInParallel(plane, n, factor);
}

template <int32_t kind, bool forward>
void FactorRow(const SpectrumFactors& self, const int32_t* columns, int count, int32_t b, int32_t signedB,
               double* out) {
    const KernelFactor<kind, forward> factor{KernelInputs{self.s, self.workSize}};
    if constexpr (kind == 0) {
        // Its exps several at a time; the values of KernelFormula<0> bit for bit.
        for (int l = 0; l < count; ++l) out[l] = double(columns[l] * columns[l] + b * b) * self.s;
        GlowOfRadii(out, count, out);
        for (int l = 0; l < count; ++l) out[l] = factor.Directed(out[l]);
        return;
    }
    for (int l = 0; l < count; ++l) out[l] = kernel_visit::FactorAt(factor, columns[l], b, signedB);
}

// Rows b and -b of a kind that reads the sign of theta, one atan2 for both.
template <int32_t kind, bool forward>
void FactorRowPair(const SpectrumFactors& self, const int32_t* columns, int count, int32_t b, double* upper,
                   double* lower) {
    const KernelFactor<kind, forward> factor{KernelInputs{self.s, self.workSize}};
    for (int l = 0; l < count; ++l) {
        const double theta = std::atan2(double(b), double(columns[l]));
        upper[l] = factor(columns[l], b, theta);
        lower[l] = factor(columns[l], b, -theta); // atan2(-b, a)
    }
}

using SpectrumStage = void (*)(float*, int, const KernelInputs&);

template <bool forward, size_t... kinds>
constexpr std::array<SpectrumStage, sizeof...(kinds)> StagesOfDirection(std::index_sequence<kinds...>) {
    return {&MultiplyKind<int32_t(kinds), forward>...};
}

constexpr auto forwardStages = StagesOfDirection<true>(std::make_index_sequence<kernelSlotCount>());
constexpr auto inverseStages = StagesOfDirection<false>(std::make_index_sequence<kernelSlotCount>());

// A null entry for the kinds whose stage cannot be handed to the column passes.
template <bool forward, size_t... kinds>
constexpr std::array<SpectrumFactors::RowFunction, sizeof...(kinds)>
RowFunctionsOfDirection(std::index_sequence<kinds...>) {
    return {(KindDraws(int32_t(kinds)) || KindIsCompass(int32_t(kinds)) ? nullptr
                                                                         : &FactorRow<int32_t(kinds), forward>)...};
}

constexpr auto forwardRows = RowFunctionsOfDirection<true>(std::make_index_sequence<kernelSlotCount>());
constexpr auto inverseRows = RowFunctionsOfDirection<false>(std::make_index_sequence<kernelSlotCount>());

// A null entry for the kinds that read no sign (and those that cannot be handed over).
template <bool forward, size_t... kinds>
constexpr std::array<SpectrumFactors::RowPairFunction, sizeof...(kinds)>
RowPairFunctionsOfDirection(std::index_sequence<kinds...>) {
    return {(KindDraws(int32_t(kinds)) || KindIsCompass(int32_t(kinds)) || !KindReadsSignOfTheta(int32_t(kinds))
                 ? nullptr
                 : &FactorRowPair<int32_t(kinds), forward>)...};
}

constexpr auto forwardRowPairs = RowPairFunctionsOfDirection<true>(std::make_index_sequence<kernelSlotCount>());
constexpr auto inverseRowPairs = RowPairFunctionsOfDirection<false>(std::make_index_sequence<kernelSlotCount>());

} // namespace

void MultiplySpectrumByKernel(float* plane, int n, const KernelChoice& choice) {
    const KernelInputs inputs{(1.0 / n) / n, choice.workSize};
    const auto& stages = choice.forward ? forwardStages : inverseStages;
    // The kinds that draw take choice.random; without one they start a sequence of their own.
    RandomGenerator fresh;
    const DrawingFrom drawing(choice.random ? *choice.random : fresh);
    stages[size_t(KernelSlot(choice.kind))](plane, n, inputs);
}

std::optional<SpectrumFactors> ColumnPassFactors(const KernelChoice& choice, int n) {
    const size_t slot = size_t(KernelSlot(choice.kind));
    const SpectrumFactors::RowFunction row = (choice.forward ? forwardRows : inverseRows)[slot];
    if (!row) return std::nullopt;
    const SpectrumFactors::RowPairFunction rowPair = (choice.forward ? forwardRowPairs : inverseRowPairs)[slot];
    return SpectrumFactors{row, rowPair, (1.0 / n) / n, choice.workSize, KindReadsSignOfTheta(int32_t(slot))};
}
