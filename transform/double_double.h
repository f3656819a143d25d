#pragma once
// Numbers as the unevaluated sum of two doubles, good to about 2^-104 of their size, for
// values computed once and used many times. Included where std::fma is an instruction.
#include <cmath>

namespace double_double {

struct Number {
    double hi, lo;
};

inline Number TwoSum(double a, double b) {
    const double s = a + b;
    const double back = s - a;
    return {s, (a - (s - back)) + (b - back)};
}

// |a| >= |b| or a == 0.
inline Number FastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

inline Number TwoProduct(double a, double b) {
    const double p = a * b;
    return {p, std::fma(a, b, -p)};
}

inline Number operator+(Number x, Number y) {
    const Number high = TwoSum(x.hi, y.hi);
    const Number low = TwoSum(x.lo, y.lo);
    const Number s = FastTwoSum(high.hi, high.lo + low.hi);
    return FastTwoSum(s.hi, s.lo + low.lo);
}

inline Number operator-(Number x) { return {-x.hi, -x.lo}; }
inline Number operator-(Number x, Number y) { return x + -y; }

inline Number operator*(Number x, Number y) {
    const Number p = TwoProduct(x.hi, y.hi);
    return FastTwoSum(p.hi, p.lo + (x.hi * y.lo + x.lo * y.hi));
}

inline Number operator*(Number x, double y) { return x * Number{y, 0.0}; }

// 1 / d for an integer d below 2^53.
inline Number Reciprocal(double d) {
    const double hi = 1.0 / d;
    return {hi, -std::fma(hi, d, -1.0) / d};
}

} // namespace double_double
