#include "transform/glow_exp.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "transform/kernel_formulas.h"
#include "transform/proven_fast_path.h"

namespace {

// 2^(j/128) = e^(j ln2 / 128) by its Taylor series in quadruple precision (forty terms leave
// less than 2^-120 for arguments below 1).
ExpTableEntry EntryAt(int j) {
    const __float128 ln2 = __float128(0x1.62e42fefa39efp-1) + __float128(0x1.abc9e3b39803fp-56);
    const __float128 t = ln2 * j / 128;
    __float128 sum = 0, term = 1; // term = t^n / n!
    for (int n = 0; n < 40; ++n) {
        sum += term;
        term = term * t / (n + 1);
    }
    const double hi = double(sum);
    return {hi, double(sum - hi)};
}

struct ExpTableOf128 {
    alignas(16) ExpTableEntry entries[128];
    ExpTableOf128() {
        for (int j = 0; j < 128; ++j) entries[j] = EntryAt(j);
    }
};

// The three arguments of kind 0 on a lattice of frequencies of N = 8192. A library that
// rounds differently from the checked one differs on some of them.
std::vector<double> SpotCheckArguments() {
    std::vector<double> arguments;
    const double s = (1.0 / 8192) / 8192;
    for (int32_t a = 0; a <= 4096; a += 61)
        for (int32_t b = 0; b <= 4096; b += 67)
            for (double c : {-50.0, -5000.0, -50000.0}) {
                const double x = c * (double(a * a + b * b) * s);
                if (x >= UnderflowSkippingMath::expUnderflowLimit) arguments.push_back(x);
            }
    return arguments;
}

bool Avx2PathProven() {
    static const bool proven =
        FastPathProven(ExpOfNonPositiveAvx2, [](double x) { return std::exp(x); }, SpotCheckArguments);
    return proven;
}

} // namespace

const ExpTableEntry* ExpTable() {
    static const ExpTableOf128 table;
    return table.entries;
}

bool GlowExpProven() { return Avx2PathProven(); }

void GlowOfRadii(const double* q, int count, double* out) {
    if (Avx2PathProven()) return GlowTermsOfRadiiAvx2<true>(q, count, out);
    for (int i = 0; i < count; ++i) out[i] = kernel_terms::Glow<UnderflowSkippingMath>(q[i]);
}

void GlowWithoutPassOfRadii(const double* q, int count, double* out) {
    if (Avx2PathProven()) return GlowTermsOfRadiiAvx2<false>(q, count, out);
    for (int i = 0; i < count; ++i) out[i] = kernel_terms::GlowWithoutPass<UnderflowSkippingMath>(q[i]);
}
