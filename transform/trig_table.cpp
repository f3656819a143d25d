#include "transform/trig_table.h"

namespace {

// cos and sin of m pi/256 by their Taylor series in quadruple precision on the first
// quarter turn (forty terms leave less than 2^-120 there), the other quarters by symmetry.
CosTableEntry EntryAt(int m) {
    const __float128 pi = __float128(0x1.921fb54442d18p+1) + __float128(0x1.1a62633145c07p-53);
    const __float128 t = pi * (m % 128) / 256;
    __float128 cosine = 0, sine = 0, term = 1; // term = t^n / n!
    for (int n = 0; n < 40; ++n) {
        const int sign = (n / 2) % 2 ? -1 : 1;
        if (n % 2 == 0)
            cosine += sign * term;
        else
            sine += sign * term;
        term = term * t / (n + 1);
    }
    const __float128 quarterCos[4] = {cosine, -sine, -cosine, sine};
    const __float128 quarterSin[4] = {sine, cosine, -sine, -cosine};
    const __float128 c = quarterCos[m / 128], s = quarterSin[m / 128];
    const double cosHi = double(c), sinHi = double(s);
    return {cosHi, double(c - cosHi), sinHi, double(s - sinHi)};
}

struct Table {
    CosTableEntry entries[cosTableSize];
    Table() {
        for (int m = 0; m < cosTableSize; ++m) entries[m] = EntryAt(m);
    }
};

} // namespace

const CosTableEntry* CosSinTable() {
    static const Table table;
    return table.entries;
}
