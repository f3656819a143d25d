/*
 * Combines what the kernel reports for the process with the limits of its cgroup and gives the
 * smaller of the two.
 */
#include "cli/system_resources.h"

#include <sched.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "cli/cgroup_limits.h"

namespace {

CgroupLimits OwnCgroupLimits() {
    std::ifstream file("/proc/self/cgroup");
    const std::string membership((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return ReadCgroupLimits(membership, "/sys/fs/cgroup");
}

} // namespace

int UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    const int processors = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    // Without a quota the affinity count stands; 8 processors with a quota of 2 give 2, and the
    // result is at least 1.
    return std::max(1, std::min(processors, OwnCgroupLimits().processors.value_or(processors)));
}

std::optional<uint64_t> AvailableMemory() {
    std::optional<uint64_t> available;
    std::ifstream info("/proc/meminfo");
    for (std::string line; std::getline(info, line);) {
        std::istringstream fields(line);
        std::string name;
        uint64_t kib = 0;
        // The field counts units of 1024 bytes: "MemAvailable: 2048 kB" gives 2097152.
        if (fields >> name >> kib && name == "MemAvailable:") available = kib * 1024;
    }
    const std::optional<uint64_t> left = OwnCgroupLimits().memory;
    // One known figure is enough; the result is empty only when both are missing.
    if (!left) return available;
    return available ? std::min(*available, *left) : *left;
}
