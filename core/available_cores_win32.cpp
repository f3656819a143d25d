/*
 * hardware_concurrency returns 0 when it cannot tell; the result is then 1.
 */
#include "core/available_cores.h"

#include <algorithm>
#include <thread>

int AvailableCores() { return int(std::max(1u, std::thread::hardware_concurrency())); }
