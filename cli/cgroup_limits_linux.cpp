#include "cli/cgroup_limits.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// The group's folder under root and each parent's, its own first. Inside a container the
// path names the host's group, whose own folder is the mount's root: a parent's, here.
std::vector<std::string> Folders(const std::string& root, std::string path) {
    std::vector<std::string> folders;
    for (;;) {
        folders.push_back(root + (path == "/" ? "" : path));
        const size_t slash = path.rfind('/');
        if (path == "/" || slash == std::string::npos) return folders;
        path = slash == 0 ? "/" : path.substr(0, slash);
    }
}

// The first word of a cgroup file as a number: none for "max", a negative (version 1's
// unlimited quota) or a file that is not there. second: the next word, required when asked.
std::optional<uint64_t> Number(const std::string& file, uint64_t* second = nullptr) {
    std::ifstream in(file);
    std::string first;
    if (!(in >> first) || first == "max" || first.starts_with('-')) return std::nullopt;
    if (second && !(in >> *second)) return std::nullopt;
    try {
        return std::stoull(first);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

struct LimitFiles {
    std::string quota, period; // period empty: the quota file's second word
    std::string memoryLimit, memoryUsed;
};

const LimitFiles version2{"cpu.max", "", "memory.max", "memory.current"};
const LimitFiles version1{"cpu.cfs_quota_us", "cpu.cfs_period_us", "memory.limit_in_bytes", "memory.usage_in_bytes"};

void Tighten(CgroupLimits& limits, const std::string& folder, const LimitFiles& files, bool cpu, bool memory) {
    if (cpu) {
        uint64_t period = 0;
        std::optional<uint64_t> quota = Number(folder + "/" + files.quota, files.period.empty() ? &period : nullptr);
        if (!files.period.empty()) period = Number(folder + "/" + files.period).value_or(0);
        if (quota && period > 0) {
            const int processors = std::max(1, int(std::ceil(double(*quota) / double(period))));
            limits.processors = std::min(limits.processors.value_or(processors), processors);
        }
    }
    if (memory) {
        if (const std::optional<uint64_t> limit = Number(folder + "/" + files.memoryLimit)) {
            const uint64_t used = Number(folder + "/" + files.memoryUsed).value_or(0);
            const uint64_t left = *limit > used ? *limit - used : 0;
            limits.memory = std::min(limits.memory.value_or(left), left);
        }
    }
}

bool Names(const std::string& controllers, const char* name) {
    std::istringstream list(controllers);
    for (std::string each; std::getline(list, each, ',');)
        if (each == name) return true;
    return false;
}

} // namespace

CgroupLimits ReadCgroupLimits(const std::string& membership, const std::string& root) {
    CgroupLimits limits;
    std::istringstream lines(membership);
    // "0::PATH" for version 2; "ID:CONTROLLERS:PATH" for version 1, mounted at root/CONTROLLERS.
    for (std::string line; std::getline(lines, line);) {
        const size_t first = line.find(':'), second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1), path = line.substr(second + 1);
        if (path.empty() || path[0] != '/') continue;
        const bool unified = line.starts_with("0::");
        const bool cpu = unified || Names(controllers, "cpu"), memory = unified || Names(controllers, "memory");
        if (!cpu && !memory) continue;
        for (const std::string& folder : Folders(unified ? root : root + "/" + controllers, path))
            Tighten(limits, folder, unified ? version2 : version1, cpu, memory);
    }
    return limits;
}
