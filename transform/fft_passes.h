#pragma once
// The row and column passes of the 2-D transforms over the plane, on the path chosen in
// fft_paths.h and the tables in fftTables (built for n).

void ForwardPasses(float* plane, int n);
void InversePasses(float* plane, int n);
