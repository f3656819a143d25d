#pragma once
// The row and column passes of the 2-D transforms over the plane, on the path chosen in
// fft_paths.h and the tables in fftTables (built for n).
#include <cstddef>

void ForwardPasses(float* plane, int n);
void InversePasses(float* plane, int n);

// What the passes of one transform read: the plane, its size and the tables of its direction.
struct PassContext {
    float* plane;
    int n;
    int h;
    double s; // the forward scale 1.0 / n
    const int* reversed;
    const double* cosine;
    const double* sine; // the sine table of the direction

    float* Row(int y) const { return plane + size_t(y) * size_t(n); }
};

// The passes of the lane paths, one pair per instruction set (fft_sse2.cpp and the others).
void ForwardLanePassesSse2(const PassContext& c);
void InverseLanePassesSse2(const PassContext& c);
void ForwardLanePassesAvx2(const PassContext& c);
void InverseLanePassesAvx2(const PassContext& c);
void ForwardLanePassesAvx512(const PassContext& c);
void InverseLanePassesAvx512(const PassContext& c);
