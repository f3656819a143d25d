#include "transform/parallel.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

int requestedWorkers = 0;

// Threads kept from one call to the next: starting them anew costs more than a small pass.
// A call made while the pool is busy (from a body, or from another thread) runs inline.
class WorkerPool {
public:
    // False when the pool is already running a call.
    bool Run(int count, int workers, const std::function<void(int, int)>& body) {
        if (insideCall) return false; // a body's own call; the pool is this call's
        std::unique_lock<std::mutex> busy(callMutex, std::try_to_lock);
        if (!busy.owns_lock()) return false;
        insideCall = true;
        std::unique_lock<std::mutex> lock(mutex);
        while (int(threads.size()) < workers - 1) threads.emplace_back([this] { Serve(); });
        job = &body;
        jobCount = count;
        jobWorkers = workers;
        nextChunk = 1;
        pending = workers - 1;
        lock.unlock();
        wake.notify_all();
        body(0, ChunkStart(1));
        lock.lock();
        done.wait(lock, [this] { return pending == 0; });
        job = nullptr;
        insideCall = false;
        return true;
    }

private:
    int ChunkStart(int k) const { return int((long long)jobCount * k / jobWorkers); }

    void Serve() {
        insideCall = true;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return job != nullptr && nextChunk < jobWorkers; });
            const int k = nextChunk++;
            const std::function<void(int, int)>& body = *job;
            const int begin = ChunkStart(k), end = ChunkStart(k + 1);
            lock.unlock();
            body(begin, end);
            lock.lock();
            if (--pending == 0) done.notify_one();
        }
    }

    std::mutex callMutex;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::vector<std::thread> threads;
    const std::function<void(int, int)>* job = nullptr;
    int jobCount = 0;
    int jobWorkers = 0;
    int nextChunk = 0;
    int pending = 0;
    // Set on the calling thread during a call and on the pool's threads for good.
    static thread_local bool insideCall;
};

thread_local bool WorkerPool::insideCall = false;

// Never destroyed: its threads wait until the process ends.
WorkerPool& Pool() {
    static WorkerPool* pool = new WorkerPool;
    return *pool;
}

// The cores this process may run on: a run pinned with taskset gets one worker per core it
// was given, not one per core of the machine.
int AvailableCores() {
#ifdef __linux__
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
#endif
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

int WorkerCount() {
    if (requestedWorkers > 0) return requestedWorkers;
    static const int cores = AvailableCores();
    return cores;
}

void SetWorkerCount(int count) { requestedWorkers = std::max(0, count); }

void ParallelFor(int count, const std::function<void(int, int)>& body) {
    if (count <= 0) return;
    const int workers = std::min(WorkerCount(), count);
    if (workers == 1 || !Pool().Run(count, workers, body)) body(0, count);
}
