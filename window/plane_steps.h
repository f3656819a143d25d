#pragma once
// What made the window's work plane since its brightness was built, so that a save can make
// the same plane again from the file's wider samples.
#include <cstdint>
#include <vector>

#include "transform/random_generator.h"

struct PlaneSteps {
    struct Effect {
        int32_t kind = 0;
        bool forward = true;
        RandomGenerator randomBefore; // the window's generator as the effect found it
    };
    std::vector<Effect> effects;
    // False where the plane's making is not all here: before its first build, after an effect
    // stopped half way.
    bool complete = false;
};
