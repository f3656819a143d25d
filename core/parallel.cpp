#include "core/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "core/available_cores.h"

namespace {

std::atomic<int> requestedWorkers{0};

// One call's work: its chunks, handed out one at a time to its caller and to idle threads.
struct Job {
    const std::function<void(int, int)>* body;
    int count;
    int chunks;
    int nextChunk = 0;
    int unfinished; // chunks not yet done
    int ChunkStart(int k) const { return int((long long)count * k / chunks); }
};

// Threads kept from one call to the next: starting them anew costs more than a small pass.
// Every caller works on its own job and the pool's threads help whichever job is waiting
// longest, so concurrent callers share the cores: at most the pool's threads plus the
// callers run at once. A call from inside a body runs inline.
class WorkerPool {
public:
    void Run(int count, int workers, const std::function<void(int, int)>& body) {
        Job job{&body, count, workers, 0, workers};
        std::unique_lock<std::mutex> lock(mutex);
        while (int(threads.size()) < workers - 1 && !threadsRefused) StartThread();
        jobs.push_back(&job);
        lock.unlock();
        wake.notify_all();
        insideCall = true;
        lock.lock();
        for (int k; Claim(job, k);) RunChunk(lock, job, k);
        done.wait(lock, [&job] { return job.unfinished == 0; });
        insideCall = false;
    }

    // Set on a calling thread during its call and on the pool's threads for good.
    static thread_local bool insideCall;

private:
    // When the system gives no more threads, those there and the caller share the chunks.
    void StartThread() {
        try {
            threads.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            threadsRefused = true;
        }
    }

    // The next chunk of the job, under the lock; the job leaves the queue with its last one.
    bool Claim(Job& job, int& k) {
        if (job.nextChunk >= job.chunks) return false;
        k = job.nextChunk++;
        if (job.nextChunk == job.chunks) jobs.erase(std::find(jobs.begin(), jobs.end(), &job));
        return true;
    }

    void RunChunk(std::unique_lock<std::mutex>& lock, Job& job, int k) {
        lock.unlock();
        (*job.body)(job.ChunkStart(k), job.ChunkStart(k + 1));
        lock.lock();
        if (--job.unfinished == 0) done.notify_all();
    }

    void Serve() {
        insideCall = true;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return !jobs.empty(); });
            Job& job = *jobs.front();
            int k;
            if (Claim(job, k)) RunChunk(lock, job, k);
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::vector<std::thread> threads;
    bool threadsRefused = false;
    std::deque<Job*> jobs; // jobs with chunks left, oldest first
};

thread_local bool WorkerPool::insideCall = false;

// Never destroyed: its threads wait until the process ends.
WorkerPool& Pool() {
    static WorkerPool* pool = new WorkerPool;
    return *pool;
}

} // namespace

int WorkerCount() {
    const int requested = requestedWorkers.load();
    if (requested > 0) return requested;
    static const int cores = AvailableCores();
    return cores;
}

void SetWorkerCount(int count) { requestedWorkers = std::max(0, count); }

namespace {

std::atomic<int> runningCalls{0};

// Counts a call while it runs, so calls side by side (the pictures of a batch) know of each other.
class RunningCall {
public:
    RunningCall() : calls(runningCalls.fetch_add(1) + 1) {}
    ~RunningCall() { runningCalls.fetch_sub(1); }
    const int calls;
};

int WorkersFor(int calls) { return std::max(1, WorkerCount() / calls); }

} // namespace

int WorkersOfACallNow() { return WorkersFor(runningCalls + 1); }

void ParallelFor(int count, const std::function<void(int, int)>& body) {
    if (count <= 0) return;
    if (WorkerPool::insideCall) {
        body(0, count);
        return;
    }
    // Calls side by side share the cores: each takes its part, so many small pictures run on
    // their own threads instead of handing chunks to each other, and a lone one takes them all.
    const RunningCall call;
    const int workers = std::min(WorkersFor(call.calls), count);
    if (workers == 1) {
        body(0, count);
        return;
    }
    Pool().Run(count, workers, body);
}
