#pragma once
// The kernel terms that read only the squared radius q and the direction theta, written for
// any Math: M::Real is double for one value at a time (kernel_formulas.h) or a vector of
// lanes (angle_kinds_avx2.cpp), and M gives Exp, Sin, Cos, Sqrt, Fabs, Pow and
// Select(condition, ifTrue, ifFalse). Each expression is the same operations in the same
// order for either, so a lane holds the bits of the scalar value.
//
// Templates and constants only: the vector source includes this under its target options,
// and nothing it instantiates may be shared with the scalar sources; it includes the
// standard headers before them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace kernel_terms {

constexpr double pi = 3.141592653589793;
constexpr double halfPi = 1.5707963267948966;

// The smallest double whose exp is not +0.0: the exact exp crosses half the smallest
// subnormal between it and the next double down, so every smaller argument gives +0.0.
constexpr double expUnderflowLimit = -0x1.74910d52d3051p+9;

template <class M> typename M::Real Glow(typename M::Real x) {
    return 1.0 + 0.03 * M::Exp(-50.0 * x) + 0.5 * M::Exp(-5000.0 * x) + 2.0 * M::Exp(-50000.0 * x);
}

template <class M> typename M::Real GlowWithoutPass(typename M::Real x) {
    return 0.03 * M::Exp(-50.0 * x) + 0.5 * M::Exp(-5000.0 * x) + 2.0 * M::Exp(-50000.0 * x);
}

// sum + weight e^x for a sum of positive terms that holds floorWeight e^floor. A Math may skip
// the exp where the term is below half that term's last place (fast_exp_avx2.h's
// PlusSmallExp); negligibleGap is how far below floor x must be, which the caller derives.
template <class M>
typename M::Real PlusSmallExp(typename M::Real sum, double weight, typename M::Real x, typename M::Real /*floor*/,
                              double /*negligibleGap*/) {
    return sum + weight * M::Exp(x);
}

template <class M> typename M::Real Lobe(typename M::Real phi) { return (M::Sin(phi) + 1.0) * 0.5 * 1.9 - 0.9; }

template <class M> typename M::Real WrapUp(typename M::Real angle) {
    return M::Select(angle > halfPi, angle - pi, angle);
}
template <class M> typename M::Real WrapDown(typename M::Real angle) {
    return M::Select(angle < -halfPi, angle + pi, angle);
}

// Kinds 38 and 39 after their three lobes: 10 (lobes + 0.03 e^(-500 q) + 0.1 e^(-50000 q) +
// 0.5 e^(-5000 q) + 0.01), with FlareBase giving the first term. Beside 0.03 e^base, 0.1 e^y
// is negligible for y < base - 38.63 and 0.5 e^y for y < base - 40.24.
template <class M> typename M::Real FlareBase(typename M::Real q) { return 0.03 * M::Exp(-500.0 * q); }

template <class M> typename M::Real FlareSum(typename M::Real lobes, typename M::Real q, typename M::Real flareBase) {
    const auto base = -500.0 * q;
    const auto sum = PlusSmallExp<M>(lobes + flareBase, 0.1, -50000.0 * q, base, -39.5);
    return 10.0 * (PlusSmallExp<M>(sum, 0.5, -5000.0 * q, base, -41.0) + 0.01);
}

template <class M> typename M::Real Flare38Lobes(typename M::Real q, typename M::Real theta) {
    const auto theta1 = WrapDown<M>(theta - 0.9);
    const auto theta2 = WrapUp<M>(theta + 0.6);
    const auto theta3 = WrapUp<M>(theta + 0.1);
    return 0.07 * M::Exp(-350.0 * q * Lobe<M>(M::Fabs(theta1))) +
           0.05 * M::Exp(-200.0 * q * Lobe<M>(M::Fabs(theta2))) + 0.1 * M::Exp(-500.0 * q * Lobe<M>(M::Fabs(theta3)));
}

// Kind 39's lobes; the last, of |theta|, is the same at -theta.
template <class M> typename M::Real Flare39LastLobe(typename M::Real q, typename M::Real theta) {
    return 0.1 * M::Exp(-500.0 * q * Lobe<M>(M::Fabs(theta)));
}
template <class M>
typename M::Real Flare39Lobes(typename M::Real q, typename M::Real theta, typename M::Real lastLobe) {
    const auto theta1 = WrapDown<M>(theta - 1.2);
    const auto theta2 = WrapUp<M>(theta + 0.8);
    return 0.05 * M::Exp(-200.0 * q * Lobe<M>(M::Fabs(theta1))) +
           0.07 * M::Exp(-350.0 * q * Lobe<M>(M::Fabs(theta2))) + lastLobe;
}

// Kind 9 from its glow and its sines of 20, 12, 26 and 48 theta.
template <class M>
typename M::Real StarOfSines(typename M::Real glow, typename M::Real q, typename M::Real s20, typename M::Real s12,
                             typename M::Real s26, typename M::Real s48) {
    return glow + 0.2 * M::Exp(-200.0 * q * (5.5 + 2.0 * s20 + 1.5 * s12 + 0.7 * s26 + s48));
}

template <class M> typename M::Real Sin5Power20(typename M::Real theta) {
    return M::Pow(M::Sin(5.0 * theta), 20.0);
}

} // namespace kernel_terms

// Kinds whose value depends on the direction; the others need no atan2.
constexpr bool KindReadsTheta(int32_t kind) {
    return (kind >= 1 && kind <= 9) || kind == 19 || kind == 20 || (kind >= 35 && kind <= 39);
}

// The value of a kind that reads theta at squared radius q and direction theta.
template <int32_t kind, class M> typename M::Real AngleKindFormula(typename M::Real q, typename M::Real theta) {
    using namespace kernel_terms;
    static_assert(KindReadsTheta(kind));
    if constexpr (kind == 1) {
        return Glow<M>(q * Lobe<M>(2.0 * M::Fabs(theta)));
    } else if constexpr (kind == 2) {
        return Glow<M>(q * ((M::Sin(10.0 * M::Fabs(theta)) + 1.0) * 0.5 * 0.9 + 0.1));
    } else if constexpr (kind == 3) {
        return Glow<M>(q * Lobe<M>(2.0 * M::Fabs(WrapUp<M>(theta + 0.2))));
    } else if constexpr (kind == 4) {
        const auto x = q * (0.5 - (M::Sin(7.0 * M::Fabs(theta)) + 1.0) * 0.5 * 0.2);
        // Beside 0.5 e^base, e^y is negligible for y < base - 38.12 and 2 e^y for y < base - 38.82.
        const auto base = -50.0 * x;
        const auto sum = PlusSmallExp<M>(0.5 * M::Exp(base), 1.0, -5000.0 * x, base, -39.0);
        return 4.0 * (PlusSmallExp<M>(sum, 2.0, -50000.0 * x, base, -39.5) + 0.1);
    } else if constexpr (kind == 5) {
        return Glow<M>(q) + 0.1 * M::Exp(-500.0 * q * Lobe<M>(2.0 * M::Fabs(theta)));
    } else if constexpr (kind == 6) {
        return Glow<M>(q) + 0.1 * M::Exp(-500.0 * q * Lobe<M>(2.0 * M::Fabs(WrapUp<M>(theta + 0.2))));
    } else if constexpr (kind == 7) {
        return Glow<M>(q) + 0.1 * M::Exp(-500.0 * q * Lobe<M>(M::Fabs(theta)));
    } else if constexpr (kind == 8) {
        return Glow<M>(q) + 0.1 * M::Exp(-500.0 * q * Lobe<M>(M::Fabs(WrapUp<M>(theta + halfPi))));
    } else if constexpr (kind == 9) {
        return StarOfSines<M>(Glow<M>(q), q, M::Sin(20.0 * theta), M::Sin(12.0 * theta), M::Sin(26.0 * theta),
                              M::Sin(48.0 * theta));
    } else if constexpr (kind == 19) {
        return Glow<M>(q * (0.6 * Sin5Power20<M>(theta) + 0.1));
    } else if constexpr (kind == 20) {
        return Glow<M>(q * (1.0 - 0.9 * Sin5Power20<M>(theta)));
    } else if constexpr (kind == 35) {
        return 5.0 * M::Exp(-10.0 * q) * M::Sqrt(q) * M::Sin(2.0 * theta) + 0.05;
    } else if constexpr (kind == 36) {
        return 5.0 * M::Exp(-10.0 * q) * M::Sqrt(q) * M::Cos(2.0 * theta) + 0.05;
    } else if constexpr (kind == 37) {
        return 5.0 * M::Exp(-(M::Sin(24.0 * theta) + 1.0));
    } else if constexpr (kind == 38) {
        return FlareSum<M>(Flare38Lobes<M>(q, theta), q, FlareBase<M>(q));
    } else {
        static_assert(kind == 39);
        return FlareSum<M>(Flare39Lobes<M>(q, theta, Flare39LastLobe<M>(q, theta)), q, FlareBase<M>(q));
    }
}

template <class Real> struct ValuesAtBothSigns {
    Real upper, lower;
};

// Kinds that read the sign of theta and have terms that are the same at theta and -theta, or
// only negated (the library's sin is odd): kind 9's glow and sines, the terms of q alone of
// kinds 38 and 39, and 39's lobe of |theta|. The other kinds gain nothing from taking both
// rows together, and their code is smaller one row at a time.
constexpr bool KindSharesTermsAtBothSigns(int32_t kind) { return kind == 9 || kind == 38 || kind == 39; }

// AngleKindFormula at theta and -theta, each shared term taken once.
template <int32_t kind, class M>
ValuesAtBothSigns<typename M::Real> AngleKindPairFormula(typename M::Real q, typename M::Real theta) {
    using namespace kernel_terms;
    static_assert(KindSharesTermsAtBothSigns(kind));
    if constexpr (kind == 9) {
        const auto glow = Glow<M>(q);
        const auto s20 = M::Sin(20.0 * theta), s12 = M::Sin(12.0 * theta);
        const auto s26 = M::Sin(26.0 * theta), s48 = M::Sin(48.0 * theta);
        return {StarOfSines<M>(glow, q, s20, s12, s26, s48), StarOfSines<M>(glow, q, -s20, -s12, -s26, -s48)};
    } else if constexpr (kind == 38) {
        const auto base = FlareBase<M>(q);
        return {FlareSum<M>(Flare38Lobes<M>(q, theta), q, base), FlareSum<M>(Flare38Lobes<M>(q, -theta), q, base)};
    } else {
        const auto base = FlareBase<M>(q), lastLobe = Flare39LastLobe<M>(q, theta);
        return {FlareSum<M>(Flare39Lobes<M>(q, theta, lastLobe), q, base),
                FlareSum<M>(Flare39Lobes<M>(q, -theta, lastLobe), q, base)};
    }
}

// A table over kinds 0..39 of Values<kind>::Of for the kinds where applies holds (by default
// those that read theta), null for the others: AngleKindTable<Values>(make_index_sequence<40>()).
template <template <int32_t> class Values, bool (*applies)(int32_t), int32_t kind> constexpr auto AngleKindEntry() {
    if constexpr (applies(kind))
        return &Values<kind>::Of;
    else
        return decltype(&Values<1>::Of){};
}

template <template <int32_t> class Values, bool (*applies)(int32_t) = KindReadsTheta, size_t... kinds>
constexpr auto AngleKindTable(std::index_sequence<kinds...>) {
    return std::array{AngleKindEntry<Values, applies, int32_t(kinds)>()...};
}
