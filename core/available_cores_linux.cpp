/*
 * Counts the CPUs in the calling thread's affinity mask, or the hardware's threads when the mask
 * cannot be read, and never returns less than 1.
 */
#include "core/available_cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

int AvailableCores() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
    return int(std::max(1u, std::thread::hardware_concurrency()));
}
