/*
 * Reads a monotonic clock; only differences between two readings mean anything.
 */
#include "cli/stage_clock.h"

#include <chrono>

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
