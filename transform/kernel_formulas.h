#pragma once
// The forty kernel formulas, written once and instantiated twice: with the library's exp
// (EffectKernel, one call at a time) and with an exp that skips arguments whose result is
// exactly +0.0 (the spectrum loops). Both give the same bits for every argument.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "transform/effect_kernels.h"

struct KernelInputs {
    double s;  // squared-radius scale (1/N)/N
    int32_t n; // workSize, read by the box and band kinds
};

struct LibraryMath {
    static double Exp(double x) { return std::exp(x); }
};

struct UnderflowSkippingMath {
    // The smallest double whose exp is not +0.0: the exact exp crosses half the smallest
    // subnormal between it and the next double down, so every smaller argument gives +0.0.
    static constexpr double expUnderflowLimit = -0x1.74910d52d3051p+9;
    static double Exp(double x) { return x < expUnderflowLimit ? 0.0 : std::exp(x); }
};

// Kinds whose value depends on the direction; the others need no atan2.
constexpr bool KindReadsTheta(int32_t kind) {
    return (kind >= 1 && kind <= 9) || kind == 19 || kind == 20 || kind >= 35;
}

// Direction kinds that read only |theta|. atan2(-u, v) is exactly -atan2(u, v) for every
// frequency the spectrum holds (tests/effect_kernels_test.cpp checks each), so such a kind
// has one value for u and -u, and the others take -theta for -u without a second atan2.
constexpr bool KindReadsSignOfTheta(int32_t kind) {
    return KindReadsTheta(kind) && kind != 1 && kind != 2 && kind != 4 && kind != 5 && kind != 7;
}

// Kinds that draw from the random generator; their visiting order is part of the result.
constexpr bool KindDraws(int32_t kind) { return kind >= 28 && kind <= 32; }

namespace kernel_terms {

constexpr double pi = 3.141592653589793;
constexpr double halfPi = 1.5707963267948966;

template <class Math> double Glow(double x) {
    return 1.0 + 0.03 * Math::Exp(-50.0 * x) + 0.5 * Math::Exp(-5000.0 * x) +
           2.0 * Math::Exp(-50000.0 * x);
}

template <class Math> double GlowWithoutPass(double x) {
    return 0.03 * Math::Exp(-50.0 * x) + 0.5 * Math::Exp(-5000.0 * x) +
           2.0 * Math::Exp(-50000.0 * x);
}

inline double Lobe(double phi) { return (std::sin(phi) + 1.0) * 0.5 * 1.9 - 0.9; }

inline double WrapUp(double angle) { return angle > halfPi ? angle - pi : angle; }
inline double WrapDown(double angle) { return angle < -halfPi ? angle + pi : angle; }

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
double RandomGlow(double x, double scale, RandomTerm t1, RandomTerm t2, RandomTerm t3, double offset) {
    const int32_t r1 = DrawRandom() % t1.modulus;
    const int32_t r2 = DrawRandom() % t2.modulus;
    const int32_t r3 = DrawRandom() % t3.modulus;
    return scale * (t1.weight * Math::Exp(-double(r1) * x) + t2.weight * Math::Exp(-double(r2) * x) +
                    t3.weight * Math::Exp(-double(r3) * x) + offset);
}

template <class Math> double WaveSource(double q, double scale) {
    const int32_t o = DrawRandom() % 200;
    const int32_t p = DrawRandom() % 70;
    const int32_t r = DrawRandom() % 70;
    return scale * (r / 1000.0 + 0.01 * o * Math::Exp(-double(o * o) * q) +
                    0.05 * p * Math::Exp(-double(p * p) * q));
}

inline double Sin5Power20(double theta) { return std::pow(std::sin(5.0 * theta), 20.0); }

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
    } else if constexpr (kind == 1) {
        return Glow<Math>(q * Lobe(2.0 * std::fabs(theta)));
    } else if constexpr (kind == 2) {
        return Glow<Math>(q * ((std::sin(10.0 * std::fabs(theta)) + 1.0) * 0.5 * 0.9 + 0.1));
    } else if constexpr (kind == 3) {
        return Glow<Math>(q * Lobe(2.0 * std::fabs(WrapUp(theta + 0.2))));
    } else if constexpr (kind == 4) {
        const double x = q * (0.5 - (std::sin(7.0 * std::fabs(theta)) + 1.0) * 0.5 * 0.2);
        return 4.0 * (0.5 * Math::Exp(-50.0 * x) + Math::Exp(-5000.0 * x) +
                      2.0 * Math::Exp(-50000.0 * x) + 0.1);
    } else if constexpr (kind == 5) {
        return Glow<Math>(q) + 0.1 * Math::Exp(-500.0 * q * Lobe(2.0 * std::fabs(theta)));
    } else if constexpr (kind == 6) {
        return Glow<Math>(q) +
               0.1 * Math::Exp(-500.0 * q * Lobe(2.0 * std::fabs(WrapUp(theta + 0.2))));
    } else if constexpr (kind == 7) {
        return Glow<Math>(q) + 0.1 * Math::Exp(-500.0 * q * Lobe(std::fabs(theta)));
    } else if constexpr (kind == 8) {
        return Glow<Math>(q) + 0.1 * Math::Exp(-500.0 * q * Lobe(std::fabs(WrapUp(theta + halfPi))));
    } else if constexpr (kind == 9) {
        return Glow<Math>(q) +
               0.2 * Math::Exp(-200.0 * q *
                               (5.5 + 2.0 * std::sin(20.0 * theta) + 1.5 * std::sin(12.0 * theta) +
                                0.7 * std::sin(26.0 * theta) + std::sin(48.0 * theta)));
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
    } else if constexpr (kind == 19) {
        return Glow<Math>(q * (0.6 * Sin5Power20(theta) + 0.1));
    } else if constexpr (kind == 20) {
        return Glow<Math>(q * (1.0 - 0.9 * Sin5Power20(theta)));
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
        return RandomGlow<Math>(q, 0.01, {10, 0.03}, {10000, 2.0}, {100, 0.5}, 0.05);
    } else if constexpr (kind == 29) {
        const double q2 = double(a * a + 10 * b * b) * s;
        return RandomGlow<Math>(q2, 0.1, {10, 0.03}, {100, 0.5}, {10000, 2.0}, 0.01);
    } else if constexpr (kind == 30) {
        const double q3 = double(b * b + 10 * a * a) * s;
        return RandomGlow<Math>(q3, 0.1, {10, 0.03}, {10000, 2.0}, {100, 0.5}, 0.01);
    } else if constexpr (kind == 31) {
        return q >= 0.01 ? 0.1 : WaveSource<Math>(q, 0.1);
    } else if constexpr (kind == 32) {
        return q >= 0.005 ? 0.1 : WaveSource<Math>(q, 0.01);
    } else if constexpr (kind == 33) {
        return 0.065 * (500.0 * (q * q) * Math::Exp(-10.0 * q) + 0.9 * Math::Exp(-5000.0 * q) +
                        0.9 * Math::Exp(-50.0 * q) + 3.0 * Math::Exp(-50000.0 * q));
    } else if constexpr (kind == 34) {
        return 0.015 * (500.0 * (q * q) * Math::Exp(-10.0 * q) + 3.9 * Math::Exp(-500.0 * q) +
                        3.9 * Math::Exp(-50.0 * q));
    } else if constexpr (kind == 35) {
        return 5.0 * Math::Exp(-10.0 * q) * std::sqrt(q) * std::sin(2.0 * theta) + 0.05;
    } else if constexpr (kind == 36) {
        return 5.0 * Math::Exp(-10.0 * q) * std::sqrt(q) * std::cos(2.0 * theta) + 0.05;
    } else if constexpr (kind == 37) {
        return 5.0 * Math::Exp(-(std::sin(24.0 * theta) + 1.0));
    } else if constexpr (kind == 38) {
        const double theta1 = WrapDown(theta - 0.9);
        const double theta2 = WrapUp(theta + 0.6);
        const double theta3 = WrapUp(theta + 0.1);
        return 10.0 * (0.07 * Math::Exp(-350.0 * q * Lobe(std::fabs(theta1))) +
                       0.05 * Math::Exp(-200.0 * q * Lobe(std::fabs(theta2))) +
                       0.1 * Math::Exp(-500.0 * q * Lobe(std::fabs(theta3))) +
                       0.03 * Math::Exp(-500.0 * q) + 0.1 * Math::Exp(-50000.0 * q) +
                       0.5 * Math::Exp(-5000.0 * q) + 0.01);
    } else if constexpr (kind == 39) {
        const double theta1 = WrapDown(theta - 1.2);
        const double theta2 = WrapUp(theta + 0.8);
        return 10.0 * (0.05 * Math::Exp(-200.0 * q * Lobe(std::fabs(theta1))) +
                       0.07 * Math::Exp(-350.0 * q * Lobe(std::fabs(theta2))) +
                       0.1 * Math::Exp(-500.0 * q * Lobe(std::fabs(theta))) +
                       0.03 * Math::Exp(-500.0 * q) + 0.1 * Math::Exp(-50000.0 * q) +
                       0.5 * Math::Exp(-5000.0 * q) + 0.01);
    } else {
        return 0.0;
    }
}

// One entry per kind 0..39 and a last one for every kind outside the range.
constexpr int32_t kernelSlotCount = effectCount + 1;
constexpr int32_t KernelSlot(int32_t kind) {
    return kind >= 0 && kind < effectCount ? kind : effectCount;
}
