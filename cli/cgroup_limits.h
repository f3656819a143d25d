#pragma once
// The limits a Linux control group sets on a process, read from its files: version 2's
// cpu.max and memory.max, version 1's CPU quota and memory limit.
#include <cstdint>
#include <optional>
#include <string>

struct CgroupLimits {
    std::optional<int> processors;  // the CPU quota rounded up; none where there is no quota
    std::optional<uint64_t> memory; // bytes the group may still take; none where unlimited
};

// membership: the text of /proc/self/cgroup; root: where the groups are mounted
// ("/sys/fs/cgroup"). The tightest limit of the process's own group and each parent counts;
// a group whose files are missing or unreadable sets none.
CgroupLimits ReadCgroupLimits(const std::string& membership, const std::string& root);
