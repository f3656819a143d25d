#pragma once
// The generator of the random kinds 28-32: state = state * 214013 + 2531011, yielding
// (state >> 16) & 0x7FFF. Its state belongs to whoever runs the effects, so every run's
// sequence is explicit; a fresh generator starts where a fresh process always has.
#include <cstdint>

struct RandomGenerator {
    uint32_t state = 1;
    int32_t Draw() {
        state = state * 214013u + 2531011u;
        return int32_t((state >> 16) & 0x7FFF);
    }
};
