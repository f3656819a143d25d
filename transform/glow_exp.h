#pragma once
// The exps of kind 0's factors four at a time, with the bits of the library's exp.
//
// Kind 0 takes exp(-50 q), exp(-5000 q) and exp(-50000 q) with q = (a^2 + b^2) / N^2; over
// every work size these are fewer than 10^8 values (each size's are among those of N = 8192),
// so a faster exp can be shown to agree with the library on all of them, and
// tests/glow_exp_test.cpp does. The fast path evaluates exp well beyond double precision and
// rounds it itself; lanes within 1/64 of an ulp of a halfway point, where the library may
// round the other way, and subnormal results go to std::exp. It is used
// only with the GNU C library on a processor with AVX2 and FMA, after a spot check of the
// same arguments at first use.
#include <cstdint>

// True where the fast path is in use.
bool GlowExpProven();

// out[i] = Glow(q[i]) with the underflow-skipping exp, as KernelFormula<0> gives it, and
// GlowWithoutPass(q[i]) as kinds 26 and 27 add it: the same exps.
void GlowOfRadii(const double* q, int count, double* out);
void GlowWithoutPassOfRadii(const double* q, int count, double* out);

// The fast path itself, for x[i] <= 0; only where the processor has AVX2 and FMA.
struct ExpTableEntry {
    double hi; // 2^(j/128) rounded
    double lo; // the rest, rounded
};
const ExpTableEntry* ExpTable();
void ExpOfNonPositiveAvx2(const double* x, double* out, int count);
template <bool withPass> void GlowTermsOfRadiiAvx2(const double* q, int count, double* out);
