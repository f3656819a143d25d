/*
 * Reads the processor count and the free physical memory from Win32.
 */
#include "cli/system_resources.h"

#include <windows.h>

#include <bit>

int UsableProcessors() {
    DWORD_PTR process = 0, system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0) return 1;
    // One bit per processor: a mask of binary 1011 gives 3.
    return std::popcount(uint64_t(process));
}

std::optional<uint64_t> AvailableMemory() {
    MEMORYSTATUSEX status{};
    // GlobalMemoryStatusEx fails unless the size is set beforehand.
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return std::nullopt;
    return uint64_t(status.ullAvailPhys);
}
