#pragma once
// atan(k/128) and pi/2 - atan(k/128) for k = 0..128, each as a sum of two doubles, hi + lo,
// good to about 2^-105 (fast_atan2_avx2.h).
struct alignas(16) AtanTableEntry {
    double hi, lo;
};
// Entry k holds atan(k/128) and entry atanSteepOffset + k holds pi/2 - atan(k/128); the
// entries between are zero, so an index masked to the table's size reads inside it.
constexpr int atanSteepOffset = 256;
constexpr int atanTableSize = 512;
// Built at the first call.
const AtanTableEntry* AtanTable();
