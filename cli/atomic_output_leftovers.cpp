/*
 * Names this process's temporaries and deletes those left in a folder by processes that have
 * ended. RemoveLeftoverTemporaries lists the folder once, TemporaryOwner reads the PID from names
 * of the right form, and ProcessRunning tells whether that process still exists. TemporaryName and
 * TemporaryOwner have to agree on the format, or leftovers would go unrecognised.
 */
#include "cli/atomic_output_leftovers.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

constexpr const char* leftoverPrefix = ".lumivert-";
constexpr const char* leftoverSuffix = ".tmp";

// The PID of a temporary's name; 0 when the name is not one of ours.
unsigned long TemporaryOwner(const char* name) {
    const size_t prefix = std::strlen(leftoverPrefix), suffix = std::strlen(leftoverSuffix);
    const size_t length = std::strlen(name);
    // The length test comes first, so the suffix comparison cannot start before the name or
    // overlap the prefix.
    if (length <= prefix + suffix || std::strncmp(name, leftoverPrefix, prefix) != 0 ||
        std::strcmp(name + length - suffix, leftoverSuffix) != 0)
        return 0;
    unsigned long pid = 0;
    size_t i = prefix;
    for (; i < length && name[i] >= '0' && name[i] <= '9'; ++i) {
        // Above 429496729 another digit would exceed 32 bits, so such a name is treated as
        // foreign.
        if (pid > 0xFFFFFFFFul / 10) return 0;
        pid = pid * 10 + unsigned(name[i] - '0');
    }
    // At least one digit and then a dash: ".lumivert-123-4.tmp" yields 123, ".lumivert--4.tmp"
    // yields 0.
    if (i == prefix || name[i] != '-') return 0;
    for (++i; i < length - suffix; ++i)
        if (name[i] < '0' || name[i] > '9') return 0;
    return pid;
}

#ifdef _WIN32

bool ProcessRunning(unsigned long pid) {
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (process) {
        // A zero timeout only polls: the handle is signalled once the process has ended, so a
        // timeout means it is running.
        const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
        CloseHandle(process);
        return running;
    }
    return GetLastError() != ERROR_INVALID_PARAMETER; // denied: someone else's, still running
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + leftoverPrefix + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

unsigned long OwnProcessId() { return GetCurrentProcessId(); }

#else

// Signal 0 delivers nothing and only checks for existence. A refusal for lack of permission still
// proves the process exists, so only ESRCH counts as gone.
bool ProcessRunning(unsigned long pid) { return kill(pid_t(pid), 0) == 0 || errno != ESRCH; }

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    // An empty folder means the current one, which opendir needs spelled out.
    DIR* directory = opendir(folder.empty() ? "." : folder.c_str());
    if (!directory) return names;
    while (const dirent* entry = readdir(directory)) names.push_back(entry->d_name);
    closedir(directory);
    return names;
}

unsigned long OwnProcessId() { return static_cast<unsigned long>(getpid()); }

#endif

std::mutex cleanedMutex;
std::set<std::string> cleanedFolders;

} // namespace

std::string TemporaryName(const std::string& folder, unsigned n) {
    return folder + leftoverPrefix + std::to_string(OwnProcessId()) + "-" + std::to_string(n) + leftoverSuffix;
}

void RemoveLeftoverTemporaries(const std::string& folder) {
    {
        std::lock_guard lock(cleanedMutex);
        // The folder is marked before the scan and the lock released, so a second caller returns
        // at once, even while the first is still scanning.
        if (!cleanedFolders.insert(folder).second) return;
    }
    for (const std::string& name : NamesIn(folder)) {
        const unsigned long owner = TemporaryOwner(name.c_str());
        // The zero test has to come first, since kill with PID 0 addresses the caller's own
        // process group. This process's own files are skipped because they may be in use.
        if (owner != 0 && owner != OwnProcessId() && !ProcessRunning(owner))
            std::remove((folder + name).c_str());
    }
}
