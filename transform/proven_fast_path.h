#pragma once
// Whether a fast path may stand in for a library function: the processor has AVX2 and FMA,
// the library is the GNU C library (the one the exhaustive tests check), and the fast path
// gives the library's bits on a spot check of the arguments it will get.
#include <cstddef>
#include <vector>

#include "transform/c_library.h"

using FastPathOfArrays = void (*)(const double* x, double* out, int count);
using LibraryFunction = double (*)(double);

// spotArguments() is called only where the rest holds.
template <class SpotArguments>
bool FastPathProven(FastPathOfArrays fast, LibraryFunction library, SpotArguments spotArguments) {
#if defined(__x86_64__)
    if (!CLibraryIsGnu()) return false;
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma")) return false;
    const std::vector<double> arguments = spotArguments();
    std::vector<double> values(arguments.size());
    fast(arguments.data(), values.data(), int(arguments.size()));
    for (size_t i = 0; i < arguments.size(); ++i)
        if (values[i] != library(arguments[i])) return false;
    return true;
#else
    (void)fast, (void)library, (void)spotArguments;
    return false;
#endif
}
