#include "transform/atan_table.h"

namespace {

const __float128 pi = __float128(0x1.921fb54442d18p+1) + __float128(0x1.1a62633145c07p-53);

// atan x for 0 <= x <= 1 in quadruple precision by Euler's series
//   atan x = sum over n of 2^2n (n!)^2 / (2n+1)! x^(2n+1) / (1 + x^2)^(n+1),
// whose terms fall by at least x^2 / (1 + x^2) each. Above 1/2 it takes
// atan x = pi/4 - atan((1 - x) / (1 + x)), so that ratio stays below 1/5 and sixty terms
// leave less than 2^-130.
__float128 Atan(__float128 x) {
    if (x > __float128(0.5)) return pi / 4 - Atan((1 - x) / (1 + x));
    const __float128 ratio = x * x / (1 + x * x);
    __float128 term = x / (1 + x * x), sum = 0;
    for (int n = 0; n < 60; ++n) {
        sum += term;
        term = term * ratio * (2 * n + 2) / (2 * n + 3);
    }
    return sum;
}

AtanTableEntry Split(__float128 value) {
    const double hi = double(value);
    return {hi, double(value - hi)};
}

struct Table {
    AtanTableEntry entries[atanTableSize] = {};
    Table() {
        for (int k = 0; k <= 128; ++k) {
            const __float128 angle = Atan(__float128(k) / 128);
            entries[k] = Split(angle);
            entries[atanSteepOffset + k] = Split(pi / 2 - angle);
        }
    }
};

} // namespace

const AtanTableEntry* AtanTable() {
    static const Table table;
    return table.entries;
}
