#pragma once
// The named temporaries being written, so that an interrupt can remove them before the process
// ends (cli/interrupt_cleanup.h). Made by main and handed to every output; safe for several
// threads at once and for a signal handler at any moment.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

class TemporaryRegistry {
public:
    TemporaryRegistry();
    ~TemporaryRegistry();
    TemporaryRegistry(const TemporaryRegistry&) = delete;
    TemporaryRegistry& operator=(const TemporaryRegistry&) = delete;

    // Waits while every slot is taken.
    void Register(const std::string& temporary);
    void Unregister(const std::string& temporary);

    // For the interrupt handler, async-signal-safe: removes every registered temporary. From
    // then on no thread makes a new one.
    void RemoveAll();

    // Spans registering a temporary and creating its file: RemoveAll waits for the file to
    // exist before it removes it, and once it has begun, a thread about to make a file waits
    // for the end instead.
    class Creation {
    public:
        explicit Creation(TemporaryRegistry& registry);
        ~Creation();
        Creation(const Creation&) = delete;
        Creation& operator=(const Creation&) = delete;

    private:
        TemporaryRegistry& registry;
    };

private:
    struct Slot;
    void RemoveDoomed();

    std::unique_ptr<Slot[]> slots;
    // Orders the threads' registering and unregistering; the handler never takes it.
    std::mutex mutex;
    std::condition_variable slotFreed;
    std::atomic<bool> ending{false};
    std::atomic<int> creating{0};
};
