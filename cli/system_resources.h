#pragma once
// What this process may use of the machine, for the number of pictures a batch runs at once.
#include <cstdint>
#include <optional>

// Processors this process may run on: its affinity, and on Linux its cgroup's CPU quota.
int UsableProcessors();

// Bytes of memory this process can still take without the system swapping, where known.
std::optional<uint64_t> AvailableMemory();
