/*
 * Picks, by kind and direction, code instantiated at compile time for that one kernel, and offers
 * it in two ways: MultiplySpectrumByKernel runs a whole stage over the plane, while
 * ColumnPassFactors returns row functions for the column passes to call. Both look up constexpr
 * tables indexed by KernelSlot and rely on KernelFactor, which works out the kernel's value and
 * turns it into the inverse factor where the direction asks for it. KernelFactor holds only its
 * inputs; what changes from one element to the next is the random generator they may point to.
 */
#include "transform/kernel_stage.h"

#include <algorithm>
#include <array>
#include <utility>

#include "transform/angle_kinds.h"
#include "transform/compass_stage.h"
#include "transform/glow_exp.h"
#include "transform/kernel_formulas.h"
#include "transform/kernel_visit.h"

namespace {

// The factor of one kind in one direction. Both are template parameters, so the choice between
// formulas is made at compile time and not per element.
template <int32_t kind, bool forward> struct KernelFactor {
    static constexpr bool readsTheta = KindReadsTheta(kind);
    static constexpr bool readsSignOfTheta = KindReadsSignOfTheta(kind);
    KernelInputs inputs;

    double operator()(int32_t a, int32_t b, double theta) const {
        return Directed(KernelFormula<kind, UnderflowSkippingMath>(a, b, theta, inputs));
    }

    // The factors at columns[0..count) of rows firstB.. (SpectrumFactors::RowFunction).
    void Rows(const int32_t* columns, int count, int32_t firstB, int rowCount, int stride, double* out) const {
        if constexpr (kind == 0) {
            // The exps of all the rows in one call, packed at the start of out and then spread
            // to their rows from the last; the values of KernelFormula<0> bit for bit.
            for (int r = 0; r < rowCount; ++r) {
                const int32_t b = firstB + r;
                // The squares are summed as int32_t before the conversion, as in KernelFormula, so
                // the sum must stay below 2^31.
                for (int l = 0; l < count; ++l) out[r * count + l] = double(columns[l] * columns[l] + b * b) * inputs.s;
            }
            GlowOfRadii(out, rowCount * count, out);
            // Needs stride >= count. Going down from the last element, each write lands at or
            // beyond the packed value being read, so none is overwritten before its turn: with
            // count 2 and stride 4, row 1 moves from 2 and 3 to 4 and 5, then row 0 stays in
            // place.
            for (int r = rowCount - 1; r >= 0; --r)
                for (int l = count - 1; l >= 0; --l) out[r * stride + l] = Directed(out[r * count + l]);
        } else {
            for (int r = 0; r < rowCount; ++r) {
                const int32_t b = firstB + r;
                double* row = out + r * stride;
                if constexpr (readsTheta)
                    AngleRows(columns, count, b, row, nullptr);
                else
                    for (int l = 0; l < count; ++l) row[l] = kernel_visit::FactorAt(*this, columns[l], b, b);
            }
        }
    }

    // Rows b and -b of a kind that reads the sign of theta, one atan2 for both.
    void RowPair(const int32_t* columns, int count, int32_t b, double* upper, double* lower) const {
        AngleRows(columns, count, b, upper, lower);
    }

    // The compass kinds' value from their sums and glow (CompassKernel).
    static constexpr bool glows = CompassKindGlows(kind);
    // The direction is applied to the finished value, since the reciprocal of a sum cannot be put
    // together from its terms.
    double FromCompassSums(double glow, double first, double second) const {
        return Directed(CompassKernel<kind>(glow, first, second));
    }
    // GlowWithoutPass at a = 1..count of row b, several at a time.
    void RowGlows(int32_t b, int count, double* out) const {
        // Column 0 is left out: out[0] belongs to a = 1. The radii are written to out and replaced
        // there by their glows.
        for (int i = 0; i < count; ++i) out[i] = double((i + 1) * (i + 1) + b * b) * inputs.s;
        GlowWithoutPassOfRadii(out, count, out);
    }

    // Forward passes the value through; inverse takes 1 / v, so 0.5 becomes 2, and a zero or NaN
    // becomes 1e21.
    static double Directed(double v) {
        if constexpr (forward)
            return v;
        else
            return InverseFactor(v);
    }

  private:
    static void DirectAll(double* values, int count) {
        if constexpr (!forward)
            for (int l = 0; l < count; ++l) values[l] = InverseFactor(values[l]);
    }

    // upper at the angles atan2(b, a); lower, where given, at their negations, which are
    // atan2(-b, a).
    void AngleRows(const int32_t* columns, int count, int32_t b, double* upper, double* lower) const {
        // The buffers on the stack hold 64 columns, so a longer row goes in pieces: 150 columns
        // take lengths 64, 64 and 22.
        constexpr int chunk = 64;
        double q[chunk], theta[chunk];
        for (int first = 0; first < count; first += chunk) {
            const int length = std::min(chunk, count - first);
            for (int l = 0; l < length; ++l) {
                const int32_t a = columns[first + l];
                q[l] = double(a * a + b * b) * inputs.s;
            }
            DirectionsOfRow(b, columns + first, length, theta);
            // Kinds 9, 38 and 39 fill both rows here from terms computed once; the other kinds
            // evaluate each row separately below.
            if (lower && KindSharesTermsAtBothSigns(kind)) {
                AngleKindPairValues(kind, q, theta, length, upper + first, lower + first);
                continue;
            }
            AngleKindValues(kind, q, theta, length, upper + first);
            if (!lower) continue;
            // theta is negated in place, so the upper row must be finished first; the next chunk
            // fills it anew.
            for (int l = 0; l < length; ++l) theta[l] = -theta[l];
            AngleKindValues(kind, q, theta, length, lower + first);
        }
        // The loop above leaves plain kernel values, so the direction is applied once here, over
        // the whole row.
        DirectAll(upper, count);
        if (lower) DirectAll(lower, count);
    }
};

template <int32_t kind, bool forward> void MultiplyKind(float* plane, int n, const KernelInputs& inputs) {
    const KernelFactor<kind, forward> factor{inputs};
    // Each evaluation of a drawing kind may advance the shared generator, and kinds 31 and 32 draw
    // nothing beyond their radius limit, so a different order of visits would give other factors.
    if constexpr (KindDraws(kind))
        MultiplyInVisitingOrder(plane, n, factor);
    else if constexpr (KindIsCompass(kind))
        MultiplyCompassRows(plane, n, factor, CompassTermsOf(kind));
    else
        MultiplyInParallel(plane, n, factor);
}

template <int32_t kind, bool forward>
void FactorRows(const SpectrumFactors& self, const int32_t* columns, int count, int32_t firstB, int rowCount,
                int stride, double* out) {
    // random stays null in these inputs, which is sound because the drawing kinds have no entry in
    // the row tables.
    KernelFactor<kind, forward>{KernelInputs{self.s, self.workSize}}.Rows(columns, count, firstB, rowCount, stride,
                                                                          out);
}

template <int32_t kind, bool forward>
void FactorRowPair(const SpectrumFactors& self, const int32_t* columns, int count, int32_t b, double* upper,
                   double* lower) {
    KernelFactor<kind, forward>{KernelInputs{self.s, self.workSize}}.RowPair(columns, count, b, upper, lower);
}

using SpectrumStage = void (*)(float*, int, const KernelInputs&);

template <bool forward, size_t... kinds>
constexpr std::array<SpectrumStage, sizeof...(kinds)> StagesOfDirection(std::index_sequence<kinds...>) {
    // The position in the array is the kind. The last slot, 40, instantiates KernelFormula's
    // fallback of 0, a factor of 0 forward and 1e21 inverse.
    return {&MultiplyKind<int32_t(kinds), forward>...};
}

constexpr auto forwardStages = StagesOfDirection<true>(std::make_index_sequence<kernelSlotCount>());
constexpr auto inverseStages = StagesOfDirection<false>(std::make_index_sequence<kernelSlotCount>());

// A null entry for the kinds whose stage cannot be handed to the column passes.
template <bool forward, size_t... kinds>
constexpr std::array<SpectrumFactors::RowFunction, sizeof...(kinds)>
RowFunctionsOfDirection(std::index_sequence<kinds...>) {
    return {(KindDraws(int32_t(kinds)) || KindIsCompass(int32_t(kinds)) ? nullptr
                                                                         : &FactorRows<int32_t(kinds), forward>)...};
}

constexpr auto forwardRows = RowFunctionsOfDirection<true>(std::make_index_sequence<kernelSlotCount>());
constexpr auto inverseRows = RowFunctionsOfDirection<false>(std::make_index_sequence<kernelSlotCount>());

// A null entry for the kinds that read no sign (and those that cannot be handed over).
template <bool forward, size_t... kinds>
constexpr std::array<SpectrumFactors::RowPairFunction, sizeof...(kinds)>
RowPairFunctionsOfDirection(std::index_sequence<kinds...>) {
    // Every kind with an entry here has one in the row table too, as no drawing or compass kind
    // reads theta.
    return {(KindDraws(int32_t(kinds)) || KindIsCompass(int32_t(kinds)) || !KindReadsSignOfTheta(int32_t(kinds))
                 ? nullptr
                 : &FactorRowPair<int32_t(kinds), forward>)...};
}

constexpr auto forwardRowPairs = RowPairFunctionsOfDirection<true>(std::make_index_sequence<kernelSlotCount>());
constexpr auto inverseRowPairs = RowPairFunctionsOfDirection<false>(std::make_index_sequence<kernelSlotCount>());

} // namespace

void MultiplySpectrumByKernel(float* plane, int n, const KernelChoice& choice) {
    // The kinds that draw take choice.random; without one they start a sequence of their own.
    RandomGenerator fresh;
    // The radius scale comes from the plane's size n, while the box and band kinds measure against
    // workSize. Dividing twice must match ColumnPassFactors, as 1.0 / (n * n) could round
    // differently.
    const KernelInputs inputs{(1.0 / n) / n, choice.workSize, choice.random ? choice.random : &fresh};
    const auto& stages = choice.forward ? forwardStages : inverseStages;
    // KernelSlot maps a kind outside 0..39 to the last slot, so the index is in range for any
    // choice.kind, such as -3.
    stages[size_t(KernelSlot(choice.kind))](plane, n, inputs);
}

std::optional<SpectrumFactors> ColumnPassFactors(const KernelChoice& choice, int n) {
    const size_t slot = size_t(KernelSlot(choice.kind));
    const SpectrumFactors::RowFunction row = (choice.forward ? forwardRows : inverseRows)[slot];
    if (!row) return std::nullopt;
    const SpectrumFactors::RowPairFunction rowPair = (choice.forward ? forwardRowPairs : inverseRowPairs)[slot];
    // The flag is true exactly when rowPair is not null. The slot stands in for the kind, and slot
    // 40 reads no theta, so it gives false.
    return SpectrumFactors{row, rowPair, (1.0 / n) / n, choice.workSize, KindReadsSignOfTheta(int32_t(slot))};
}
