#pragma once
// The forty kernel formulas, written once and instantiated twice: with the library's exp
// (EffectKernel, one call at a time) and with an exp that skips arguments whose result is
// exactly +0.0 (the spectrum loops). Both give the same bits for every argument.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "transform/effect_kernels.h"
#include "transform/kernel_terms.h"

struct KernelInputs {
    double s;  // squared-radius scale (1/N)/N
    int32_t n; // workSize, read by the box and band kinds
    RandomGenerator* random = nullptr; // what the kinds that draw draw from
};

// One value at a time with the library's functions (kernel_terms.h's Math).
struct ScalarMath {
    using Real = double;
    static double Sin(double x) { return std::sin(x); }
    static double Cos(double x) { return std::cos(x); }
    static double Sqrt(double x) { return std::sqrt(x); }
    static double Fabs(double x) { return std::fabs(x); }
    static double Pow(double x, double y) { return std::pow(x, y); }
    static double Select(bool condition, double ifTrue, double ifFalse) { return condition ? ifTrue : ifFalse; }
};

struct LibraryMath : ScalarMath {
    static double Exp(double x) { return std::exp(x); }
};

struct UnderflowSkippingMath : ScalarMath {
    static constexpr double expUnderflowLimit = kernel_terms::expUnderflowLimit;
    static double Exp(double x) { return x < expUnderflowLimit ? 0.0 : std::exp(x); }
};

// Direction kinds whose value is the same at theta and -theta: 1, 2, 4, 5 and 7 read only
// |theta|, and 19, 20 and 36 read sin(5 theta)^20 and cos(2 theta), which the library gives
// the same bits at either sign (tests/angle_kinds_test.cpp checks every frequency). atan2(-u,
// v) is exactly -atan2(u, v) for every frequency the spectrum holds (tests/effect_test.cpp
// checks each), so such a kind has one value for u and -u, and the others take -theta for -u
// without a second atan2.
constexpr bool KindReadsSignOfTheta(int32_t kind) {
    constexpr int32_t even[] = {1, 2, 4, 5, 7, 19, 20, 36};
    for (int32_t evenKind : even)
        if (kind == evenKind) return false;
    return KindReadsTheta(kind);
}

// Kinds that draw from the random generator; their visiting order is part of the result.
constexpr bool KindDraws(int32_t kind) { return kind >= 28 && kind <= 32; }

namespace kernel_terms {

struct CompassDirection {
    double cosine;
    double sine;
};

// cos and sin of the ten compass directions k * pi / 20, computed once for the process.
inline const std::array<CompassDirection, 10> compassDirections = [] {
    std::array<CompassDirection, 10> directions{};
    for (int k = 0; k < 10; ++k) {
        const double phi = k * 0.15707963267948966;
        directions[size_t(k)] = {std::cos(phi), std::sin(phi)};
    }
    return directions;
}();

// Sum over the compass directions of cos(scale * (a * cos + b * sin)); a scale of 1.0
// changes no bit.
inline double CompassSum(double scale, int32_t a, int32_t b) {
    double sum = 0.0;
    for (const CompassDirection& d : compassDirections)
        sum += std::cos(scale * (a * d.cosine + b * d.sine));
    return sum;
}

// One compass sum of a kind: CompassSum(scale, aFactor * a, bFactor * b).
struct CompassTerm {
    double scale;
    int32_t aFactor;
    int32_t bFactor;
};

inline double CompassSum(const CompassTerm& term, int32_t a, int32_t b) {
    return CompassSum(term.scale, term.aFactor * a, term.bFactor * b);
}

struct RandomTerm {
    int32_t modulus;
    double weight;
};

// scale * (w1 * e^(-r1 x) + w2 * e^(-r2 x) + w3 * e^(-r3 x) + offset) with three draws, in order.
template <class Math>
double RandomGlow(RandomGenerator& random, double x, double scale, RandomTerm t1, RandomTerm t2, RandomTerm t3,
                  double offset) {
    const int32_t r1 = random.Draw() % t1.modulus;
    const int32_t r2 = random.Draw() % t2.modulus;
    const int32_t r3 = random.Draw() % t3.modulus;
    return scale * (t1.weight * Math::Exp(-double(r1) * x) + t2.weight * Math::Exp(-double(r2) * x) +
                    t3.weight * Math::Exp(-double(r3) * x) + offset);
}

template <class Math> double WaveSource(RandomGenerator& random, double q, double scale) {
    const int32_t o = random.Draw() % 200;
    const int32_t p = random.Draw() % 70;
    const int32_t r = random.Draw() % 70;
    return scale * (r / 1000.0 + 0.01 * o * Math::Exp(-double(o * o) * q) +
                    0.05 * p * Math::Exp(-double(p * p) * q));
}

template <class Math> double Band(double t) {
    return 0.5 * (0.015 * Math::Exp(-50.0 * t) + Math::Exp(-50000.0 * t) +
                  0.25 * Math::Exp(-5000.0 * t) + 0.2);
}

} // namespace kernel_terms

// Kinds 24..27: sums of cosines over the compass directions.
constexpr bool KindIsCompass(int32_t kind) { return kind >= 24 && kind <= 27; }

struct CompassTerms {
    int count;
    kernel_terms::CompassTerm first;
    kernel_terms::CompassTerm second;
};

constexpr CompassTerms CompassTermsOf(int32_t kind) {
    if (kind == 24) return {1, {1.0, 1, 1}, {}};
    if (kind == 27) return {2, {0.5, 1, 4}, {0.5, 4, 1}};
    return {1, {0.2, 1, 1}, {}};
}

// Compass kinds that add kernel_terms::GlowWithoutPass of the squared radius.
constexpr bool CompassKindGlows(int32_t kind) { return kind == 26 || kind == 27; }

// A compass kind's value from its sums (second is 0 for one sum) and, for the kinds that
// glow, GlowWithoutPass of its squared radius (0 for the others).
template <int32_t kind> double CompassKernel(double glow, double first, double second) {
    if constexpr (kind == 24) {
        return 0.1 * first + 0.1;
    } else if constexpr (kind == 25) {
        return 0.01 * first;
    } else if constexpr (kind == 26) {
        return glow + 0.01 * first + 0.1;
    } else {
        static_assert(kind == 27);
        return glow + 0.004 * (first + second) + 0.1;
    }
}

// The value of kind at (a, b, theta); 0 for a kind outside 0..39.
template <int32_t kind, class Math>
double KernelFormula(int32_t a, int32_t b, double theta, const KernelInputs& in) {
    using namespace kernel_terms;
    const double s = in.s;
    const double q = double(a * a + b * b) * s;
    if constexpr (kind == 0) {
        return Glow<Math>(q);
    } else if constexpr (KindReadsTheta(kind)) {
        return AngleKindFormula<kind, Math>(q, theta);
    } else if constexpr (kind == 10) {
        return q * Math::Exp(-2.0 * q) + 0.1 * GlowWithoutPass<Math>(q);
    } else if constexpr (kind == 11) {
        return 40.0 * q * Math::Exp(-100.0 * q);
    } else if constexpr (kind == 12) {
        return std::sin(200.0 * q);
    } else if constexpr (kind == 13) {
        return q * Math::Exp(-2.0 * q);
    } else if constexpr (kind == 14 || kind == 15) {
        const int32_t limit = in.n / (kind == 14 ? 4 : 8);
        return std::abs(a) < limit && std::abs(b) < limit ? 1.0 : 0.0;
    } else if constexpr (kind == 16) {
        return q < 0.4 ? 10.0 : 0.0;
    } else if constexpr (kind == 17) {
        return GlowWithoutPass<Math>(q) - 1.0;
    } else if constexpr (kind == 18) {
        return 1.0 + 0.3 * Math::Exp(-50.0 * q) + 2.0 * Math::Exp(-50000.0 * q) -
               0.5 * Math::Exp(-5000.0 * q);
    } else if constexpr (kind == 21) {
        return Band<Math>(std::pow(double(b) / in.n, 2.0));
    } else if constexpr (kind == 22) {
        return Band<Math>(std::pow(double(a) / in.n, 2.0));
    } else if constexpr (kind == 23) {
        return 0.4 * std::cos(500.0 * q);
    } else if constexpr (KindIsCompass(kind)) {
        constexpr CompassTerms terms = CompassTermsOf(kind);
        return CompassKernel<kind>(CompassKindGlows(kind) ? GlowWithoutPass<Math>(q) : 0.0,
                                   CompassSum(terms.first, a, b),
                                   terms.count == 2 ? CompassSum(terms.second, a, b) : 0.0);
    } else if constexpr (kind == 28) {
        return RandomGlow<Math>(*in.random, q, 0.01, {10, 0.03}, {10000, 2.0}, {100, 0.5}, 0.05);
    } else if constexpr (kind == 29) {
        const double q2 = double(a * a + 10 * b * b) * s;
        return RandomGlow<Math>(*in.random, q2, 0.1, {10, 0.03}, {100, 0.5}, {10000, 2.0}, 0.01);
    } else if constexpr (kind == 30) {
        const double q3 = double(b * b + 10 * a * a) * s;
        return RandomGlow<Math>(*in.random, q3, 0.1, {10, 0.03}, {10000, 2.0}, {100, 0.5}, 0.01);
    } else if constexpr (kind == 31) {
        return q >= 0.01 ? 0.1 : WaveSource<Math>(*in.random, q, 0.1);
    } else if constexpr (kind == 32) {
        return q >= 0.005 ? 0.1 : WaveSource<Math>(*in.random, q, 0.01);
    } else if constexpr (kind == 33) {
        return 0.065 * (500.0 * (q * q) * Math::Exp(-10.0 * q) + 0.9 * Math::Exp(-5000.0 * q) +
                        0.9 * Math::Exp(-50.0 * q) + 3.0 * Math::Exp(-50000.0 * q));
    } else if constexpr (kind == 34) {
        return 0.015 * (500.0 * (q * q) * Math::Exp(-10.0 * q) + 3.9 * Math::Exp(-500.0 * q) +
                        3.9 * Math::Exp(-50.0 * q));
    } else {
        return 0.0;
    }
}

// One entry per kind 0..39 and a last one for every kind outside the range.
constexpr int32_t kernelSlotCount = effectCount + 1;
constexpr int32_t KernelSlot(int32_t kind) {
    return kind >= 0 && kind < effectCount ? kind : effectCount;
}
