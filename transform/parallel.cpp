#include "transform/parallel.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {
int requestedWorkers = 0;
}

int WorkerCount() {
    if (requestedWorkers > 0) return requestedWorkers;
    return std::max(1u, std::thread::hardware_concurrency());
}

void SetWorkerCount(int count) { requestedWorkers = std::max(0, count); }

void ParallelFor(int count, const std::function<void(int, int)>& body) {
    if (count <= 0) return;
    const int workers = std::min(WorkerCount(), count);
    if (workers == 1) {
        body(0, count);
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(size_t(workers - 1));
    auto chunkStart = [&](int k) { return int((long long)count * k / workers); };
    for (int k = 1; k < workers; ++k)
        threads.emplace_back([&, k] { body(chunkStart(k), chunkStart(k + 1)); });
    body(0, chunkStart(1));
    for (std::thread& thread : threads) thread.join();
}
