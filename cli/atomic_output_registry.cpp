#include "cli/atomic_output_registry.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// A handler may only read a slot it has taken from live to doomed with one atomic step; its
// owner then never frees it, so the path cannot change under the handler.
enum SlotState : int { freeSlot, liveSlot, doomedSlot };
static_assert(std::atomic<int>::is_always_lock_free, "the handler needs lock-free atomics");

// Paths longer than any the system opens are never created, so never registered.
constexpr size_t pathBytes = 4096;
constexpr size_t slotCount = 256;

struct Slot {
    std::atomic<int> state{freeSlot};
    char path[pathBytes] = {};
};

// Constant-initialised: a start-up loop clearing each state touched every page of paths.
constinit Slot slots[slotCount];
// Orders the threads' registering and unregistering; the handler never takes it.
std::mutex registryMutex;
std::condition_variable slotFreed;

std::atomic<bool> ending{false};
std::atomic<int> creating{0};

// Async-signal-safe from here on: lock-free atomics and the system's own calls only.
void Pause(long milliseconds) {
#ifdef _WIN32
    Sleep(DWORD(milliseconds));
#else
    const timespec interval{0, milliseconds * 1000000L};
    nanosleep(&interval, nullptr);
#endif
}

void RemoveDoomed() {
    for (Slot& slot : slots) {
        int expected = liveSlot;
        slot.state.compare_exchange_strong(expected, doomedSlot);
        if (slot.state.load() != doomedSlot) continue;
#ifdef _WIN32
        DeleteFileA(slot.path);
#else
        unlink(slot.path);
#endif
    }
}

void RemoveLiveTemporaries() {
    ending.store(true);
    // A thread between registering a name and creating its file finishes first. The wait is
    // bounded: the thread interrupted by this very handler cannot finish, nor create its file.
    for (int waited = 0; creating.load() != 0 && waited < 500; ++waited) Pause(1);
    RemoveDoomed();
    // Where writers open the temporary by its name (Windows, or Linux without /proc), one may
    // just have made it again.
    Pause(20);
    RemoveDoomed();
}

#ifdef _WIN32

BOOL WINAPI EndOnConsoleEvent(DWORD) {
    // Windows cannot delete a file that is still open: close the streams being written.
    _fcloseall();
    RemoveLiveTemporaries();
    return FALSE; // the default handler ends the process
}

void InstallHandlers() { SetConsoleCtrlHandler(EndOnConsoleEvent, TRUE); }

#else

void EndOnSignal(int signalNumber) {
    // The interrupted code may be about to read errno; a failed unlink must not change it.
    const int savedErrno = errno;
    RemoveLiveTemporaries();
    errno = savedErrno;
    // SA_RESETHAND restored the default action; the signal is delivered once the handler returns.
    raise(signalNumber);
}

void InstallHandlers() {
    for (int signalNumber : {SIGINT, SIGTERM}) {
        struct sigaction old {};
        sigaction(signalNumber, nullptr, &old);
        // A run started with the signal ignored (nohup, a background job) keeps ignoring it.
        if (old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = EndOnSignal;
        sigemptyset(&action.sa_mask);
        sigaddset(&action.sa_mask, SIGINT);
        sigaddset(&action.sa_mask, SIGTERM);
        action.sa_flags = SA_RESETHAND;
        sigaction(signalNumber, &action, nullptr);
    }
}

#endif

} // namespace

void RegisterTemporary(const std::string& temporary) {
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    if (temporary.size() >= pathBytes) return;
    std::unique_lock lock(registryMutex);
    for (;;) {
        for (Slot& slot : slots) {
            if (slot.state.load() != freeSlot) continue;
            std::memcpy(slot.path, temporary.c_str(), temporary.size() + 1);
            slot.state.store(liveSlot);
            return;
        }
        slotFreed.wait(lock);
    }
}

TemporaryCreation::TemporaryCreation() {
    creating.fetch_add(1);
    if (!ending.load()) return;
    creating.fetch_sub(1);
    // The process is ending: a new file now would outlive it.
    for (;;) Pause(1000);
}

TemporaryCreation::~TemporaryCreation() { creating.fetch_sub(1); }

void UnregisterTemporary(const std::string& temporary) {
    std::lock_guard lock(registryMutex);
    for (Slot& slot : slots) {
        if (slot.state.load() != liveSlot || temporary != slot.path) continue;
        int expected = liveSlot;
        // A failed exchange means the handler has it: the process is ending.
        if (slot.state.compare_exchange_strong(expected, freeSlot)) slotFreed.notify_one();
        return;
    }
}
