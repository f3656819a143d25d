#pragma once
// True where the processor runs AVX2: the picture passes that have an AVX2 path ask this.
bool ProcessorHasAvx2();
