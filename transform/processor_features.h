#pragma once
// True where the processor runs AVX2 (and the system keeps its registers): the passes with an
// AVX2 path ask this.
bool ProcessorHasAvx2();
// True where each 512-bit operation runs as two 256-bit halves (AMD's family 19h): there the
// AVX-512 passes, which hold twice the data in flight, are slower than the AVX2 ones.
bool ProcessorSplitsWideVectors();
