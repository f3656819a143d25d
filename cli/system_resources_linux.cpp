#include "cli/system_resources.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The cgroup (version 2) folders of this process, its own first, then each parent.
std::vector<std::string> CgroupFolders() {
    std::ifstream list("/proc/self/cgroup");
    std::vector<std::string> folders;
    for (std::string line; std::getline(list, line);) {
        if (!line.starts_with("0::")) continue;
        std::string path = line.substr(3);
        for (;;) {
            folders.push_back("/sys/fs/cgroup" + (path == "/" ? "" : path));
            const size_t slash = path.rfind('/');
            if (path == "/" || slash == std::string::npos) break;
            path = slash == 0 ? "/" : path.substr(0, slash);
        }
    }
    return folders;
}

// The first word of a cgroup file: a number, or none for "max" or a file that is not there.
std::optional<uint64_t> CgroupNumber(const std::string& file, uint64_t* second = nullptr) {
    std::ifstream in(file);
    std::string first;
    if (!(in >> first) || first == "max") return std::nullopt;
    if (second && !(in >> *second)) return std::nullopt;
    try {
        return std::stoull(first);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

int UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    int processors = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    for (const std::string& folder : CgroupFolders()) {
        uint64_t period = 0;
        const std::optional<uint64_t> quota = CgroupNumber(folder + "/cpu.max", &period);
        if (quota && period > 0)
            processors = std::min(processors, int(std::ceil(double(*quota) / double(period))));
    }
    return std::max(1, processors);
}

std::optional<uint64_t> AvailableMemory() {
    std::optional<uint64_t> available;
    std::ifstream info("/proc/meminfo");
    for (std::string line; std::getline(info, line);) {
        std::istringstream fields(line);
        std::string name;
        uint64_t kib = 0;
        if (fields >> name >> kib && name == "MemAvailable:") available = kib * 1024;
    }
    for (const std::string& folder : CgroupFolders()) {
        const std::optional<uint64_t> limit = CgroupNumber(folder + "/memory.max");
        if (!limit) continue;
        const uint64_t used = CgroupNumber(folder + "/memory.current").value_or(0);
        const uint64_t left = *limit > used ? *limit - used : 0;
        available = available ? std::min(*available, left) : left;
    }
    return available;
}
