#pragma once
// The columns of a span whose level table keeps the computed bytes, eight at a time; returns
// the first column left for the caller's loop. Only where the processor has AVX2.
#include <cstdint>

#include "image/render.h"

int32_t ComputedSpanAvx2(uint8_t* out, const float* planeRow, int32_t begin, int32_t end, int32_t offset,
                         double gain, const ChannelWeights& w);
