#pragma once
// value modulo n in 0..n-1 for any sign of value (n > 0); wide, so no shift can overflow.
#include <cstdint>

inline int64_t NonNegativeRemainder(int64_t value, int64_t n) {
    const int64_t r = value % n;
    return r < 0 ? r + n : r;
}
