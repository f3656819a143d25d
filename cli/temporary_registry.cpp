#include "cli/temporary_registry.h"

#include <cstring>

#include "cli/signal_safe_calls.h"

namespace {

// A handler may only read a slot it has taken from live to doomed with one atomic step; its
// owner then never frees it, so the path cannot change under the handler.
enum SlotState : int { freeSlot, liveSlot, doomedSlot };
static_assert(std::atomic<int>::is_always_lock_free, "the handler needs lock-free atomics");

// Paths longer than any the system opens are never created, so never registered.
constexpr size_t pathBytes = 4096;
constexpr size_t slotCount = 256;

} // namespace

struct TemporaryRegistry::Slot {
    std::atomic<int> state{freeSlot};
    char path[pathBytes] = {};
};

TemporaryRegistry::TemporaryRegistry() : slots(new Slot[slotCount]) {}

TemporaryRegistry::~TemporaryRegistry() = default;

void TemporaryRegistry::Register(const std::string& temporary) {
    if (temporary.size() >= pathBytes) return;
    std::unique_lock lock(mutex);
    for (;;) {
        for (size_t i = 0; i < slotCount; ++i) {
            Slot& slot = slots[i];
            if (slot.state.load() != freeSlot) continue;
            std::memcpy(slot.path, temporary.c_str(), temporary.size() + 1);
            slot.state.store(liveSlot);
            return;
        }
        slotFreed.wait(lock);
    }
}

void TemporaryRegistry::Unregister(const std::string& temporary) {
    std::lock_guard lock(mutex);
    for (size_t i = 0; i < slotCount; ++i) {
        Slot& slot = slots[i];
        if (slot.state.load() != liveSlot || temporary != slot.path) continue;
        int expected = liveSlot;
        // A failed exchange means the handler has it: the process is ending.
        if (slot.state.compare_exchange_strong(expected, freeSlot)) slotFreed.notify_one();
        return;
    }
}

// Async-signal-safe from here on: lock-free atomics and the system's own calls only.
void TemporaryRegistry::RemoveDoomed() {
    for (size_t i = 0; i < slotCount; ++i) {
        Slot& slot = slots[i];
        int expected = liveSlot;
        slot.state.compare_exchange_strong(expected, doomedSlot);
        if (slot.state.load() == doomedSlot) RemoveFileNamed(slot.path);
    }
}

void TemporaryRegistry::RemoveAll() {
    ending.store(true);
    // A thread between registering a name and creating its file finishes first. The wait is
    // bounded: the thread interrupted by this very handler cannot finish, nor create its file.
    for (int waited = 0; creating.load() != 0 && waited < 500; ++waited) PauseMilliseconds(1);
    RemoveDoomed();
    // Where writers open the temporary by its name (Windows, or Linux without /proc), one may
    // just have made it again.
    PauseMilliseconds(20);
    RemoveDoomed();
}

TemporaryRegistry::Creation::Creation(TemporaryRegistry& registry) : registry(registry) {
    registry.creating.fetch_add(1);
    if (!registry.ending.load()) return;
    registry.creating.fetch_sub(1);
    // The process is ending: a new file now would outlive it.
    for (;;) PauseMilliseconds(1000);
}

TemporaryRegistry::Creation::~Creation() { registry.creating.fetch_sub(1); }
