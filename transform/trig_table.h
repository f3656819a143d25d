#pragma once
// cos and sin of m pi/256 for m = 0..511, each as a sum of two doubles, hi + lo, good to
// about 2^-105; the entries of a quarter turn are exact (0, 1 or -1).
struct alignas(32) CosTableEntry {
    double cosHi, cosLo, sinHi, sinLo;
};
constexpr int cosTableSize = 512;
// Built at the first call.
const CosTableEntry* CosSinTable();
