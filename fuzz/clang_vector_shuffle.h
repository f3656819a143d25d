#pragma once
// Force-included by the fuzz preset. clang has no __builtin_shuffle, which the FFT's lane
// kernels (built by GCC everywhere else) use to broadcast a double and to turn rows of four;
// these are its one- and two-vector forms, lane by lane.
#if defined(__clang__) && defined(__cplusplus)
template <typename Vector, typename Mask>
inline __attribute__((always_inline)) Vector __builtin_shuffle(Vector v, Mask mask) {
    constexpr int lanes = int(sizeof(Vector) / sizeof(v[0]));
    Vector shuffled = v;
    for (int i = 0; i < lanes; ++i) shuffled[i] = v[mask[i] & (lanes - 1)];
    return shuffled;
}

template <typename Vector, typename Mask>
inline __attribute__((always_inline)) Vector __builtin_shuffle(Vector a, Vector b, Mask mask) {
    constexpr int lanes = int(sizeof(Vector) / sizeof(a[0]));
    Vector shuffled = a;
    for (int i = 0; i < lanes; ++i) {
        const int from = mask[i] & (2 * lanes - 1);
        shuffled[i] = from < lanes ? a[from] : b[from - lanes];
    }
    return shuffled;
}
#endif
