#pragma once
// True where the processor runs AVX2 (and the system keeps its registers): the passes with an
// AVX2 path ask this.
bool ProcessorHasAvx2();
