#pragma once
// Four values side by side, for loops the compiler does not vectorise on its own. Arithmetic
// on them is the scalar arithmetic lane by lane, so results keep their bits.
#include <cstdint>

using FourDoubles = double __attribute__((vector_size(32)));
using FourFloats = float __attribute__((vector_size(16)));
using FourInts = int32_t __attribute__((vector_size(16)));
