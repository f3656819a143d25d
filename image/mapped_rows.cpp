#include "image/mapped_rows.h"

#ifdef __linux__

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

// SYS_mmap takes its six arguments directly only where pointers are 64-bit.
static_assert(sizeof(void*) == 8, "the guard's mapping call is the 64-bit one");

namespace {

// The mappings the guard knows. A slot is taken and given back under guardMutex; the guard
// itself reads only its atomics.
struct GuardedRange {
    std::atomic<uintptr_t> begin{0}; // 0: a free slot
    std::atomic<uintptr_t> end{0};
    std::atomic<bool> cut{false};
};
constexpr int guardedCount = 64;
GuardedRange guarded[guardedCount];
std::mutex guardMutex;
struct sigaction previousAction;
uintptr_t pageBytes = 4096;

void OnBusError(int, siginfo_t* info, void*) {
    const uintptr_t address = uintptr_t(info->si_addr);
    for (GuardedRange& range : guarded) {
        const uintptr_t begin = range.begin.load(), end = range.end.load();
        if (begin == 0 || address < begin || address >= end) continue;
        // The file ends before this page now, so it and every page after it read as zeros. The
        // system call itself, not the library's mmap: ThreadSanitizer counts the library's as a
        // write to every page by this thread, and other threads' reads of the zeros as races.
        const uintptr_t page = address & ~(pageBytes - 1);
        if (syscall(SYS_mmap, page, end - page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED,
                    -1, 0) == -1)
            break;
        range.cut.store(true);
        return;
    }
    // Not a mapped file's page: the access runs again under the action there was before.
    sigaction(SIGBUS, &previousAction, nullptr);
}

bool GuardInstalled() {
    static const bool installed = [] {
        pageBytes = uintptr_t(sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO;
        return sigaction(SIGBUS, &action, &previousAction) == 0;
    }();
    return installed;
}

int TakeSlot(uintptr_t begin, uintptr_t end) {
    const std::lock_guard lock(guardMutex);
    for (int i = 0; i < guardedCount; ++i) {
        if (guarded[i].begin.load() != 0) continue;
        guarded[i].cut.store(false);
        guarded[i].end.store(end);
        guarded[i].begin.store(begin);
        return i;
    }
    return -1;
}

} // namespace

uint8_t* MapRows(int descriptor, uint64_t offset, size_t bytes, PixelMapping& mapping) {
    if (bytes == 0 || !GuardInstalled()) return nullptr;
    // A mapping starts on a page; the rows start where they are within it.
    const uint64_t lead = offset % pageBytes;
    const size_t length = bytes + size_t(lead);
    const int kept = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (kept < 0) return nullptr;
    void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE, kept, off_t(offset - lead));
    const int slot = base == MAP_FAILED ? -1 : TakeSlot(uintptr_t(base), uintptr_t(base) + length);
    if (slot < 0) {
        if (base != MAP_FAILED) munmap(base, length);
        close(kept);
        return nullptr;
    }
    mapping = PixelMapping{base, length, slot, kept, offset + bytes};
    return static_cast<uint8_t*>(base) + lead;
}

void UnmapRows(PixelMapping& mapping) {
    if (!mapping.base) return;
    {
        const std::lock_guard lock(guardMutex);
        guarded[mapping.slot].begin.store(0);
        guarded[mapping.slot].end.store(0);
    }
    munmap(mapping.base, mapping.bytes);
    close(mapping.descriptor);
    mapping = PixelMapping{};
}

bool RowsCut(const PixelMapping& mapping) {
    if (!mapping.base) return false;
    struct stat status {};
    return guarded[mapping.slot].cut.load() || fstat(mapping.descriptor, &status) != 0 ||
           uint64_t(status.st_size) < mapping.end;
}

#else

uint8_t* MapRows(int, uint64_t, size_t, PixelMapping&) { return nullptr; }
void UnmapRows(PixelMapping&) {}
bool RowsCut(const PixelMapping&) { return false; }

#endif
