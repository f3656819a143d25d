#include "image/block_pipeline.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread> // also the durations: <chrono> does not build with CP932 literals

#include "transform/parallel.h"

namespace {

struct Task {
    int32_t block;
    int32_t preparing; // the index of a preparing task of the block, or -1 to make it
};

// A wait for what another thread is doing now, by looking again after a pause: a wake of a
// sleeping thread cost the waker about 40 us on Linux and a millisecond under Wine.
void Pause() { std::this_thread::sleep_for(std::chrono::microseconds(50)); }

// The tasks in the order they are handed out: block b + 1's preparing tasks before block b is
// made, so a making seldom waits for them. A making is handed out only once its buffer is
// free, and every task waits only for tasks handed out before it, so the pipeline always
// moves on.
//
// The workers are faster than the writer and spend much of the time with nothing they may
// start. Then one of them watches for the next buffer and the others sleep; whoever ends a
// watch wakes one sleeper to be the next watcher. So the writer never wakes anyone, and only
// one idle thread is awake: idle threads that all looked again and again took, on a machine
// shared with others, the cores the writer needed.
class PipelineRun {
public:
    explicit PipelineRun(const BlockPipeline& pipeline)
        : p(pipeline),
          blocks(int32_t(pipeline.preparing.size())),
          preparingLeft(std::make_unique<std::atomic<int32_t>[]>(size_t(blocks))),
          made(std::make_unique<std::atomic<bool>[]>(size_t(blocks))),
          taken(std::make_unique<std::atomic<bool>[]>(size_t(blocks))) {
        auto addPreparing = [&](int32_t b) {
            const int32_t count = int32_t(p.preparing[size_t(b)].size());
            preparingLeft[size_t(b)] = count;
            for (int32_t i = 0; i < count; ++i) tasks.push_back({b, i});
        };
        if (blocks > 0) addPreparing(0);
        for (int32_t b = 0; b < blocks; ++b) {
            if (b + 1 < blocks) addPreparing(b + 1);
            made[size_t(b)] = false;
            taken[size_t(b)] = false;
            tasks.push_back({b, -1});
            makingTask.push_back(int32_t(tasks.size()) - 1);
        }
    }

    // Chunk 0 takes the blocks, helping with their tasks while it waits; the others work.
    void Chunk(int slot) {
        if (slot == 0) {
            Take();
            Finish();
            return;
        }
        while (!failed) {
            int32_t task = next;
            if (task >= int32_t(tasks.size())) return;
            if (MayStart(tasks[size_t(task)])) {
                if (next.compare_exchange_weak(task, task + 1)) Run(tasks[size_t(task)], slot);
            } else if (!watching.exchange(true)) {
                while (!MayStart(tasks[size_t(task)]) && !failed) Pause();
                watching = false;
                WakeOne();
            } else {
                Sleep();
            }
        }
    }

    bool Failed() const { return failed; }

private:
    void Take() {
        for (int32_t b = 0; b < blocks; ++b) {
            // Only tasks up to this block's making: their buffers are free.
            for (int32_t task = next; task <= makingTask[size_t(b)];)
                if (next.compare_exchange_weak(task, task + 1)) Run(tasks[size_t(task)], 0), task = next;
            while (!made[size_t(b)]) Pause();
            const bool written = p.take(b);
            taken[size_t(b)] = true;
            if (!written) {
                failed = true;
                return;
            }
        }
    }

    // A making may start once the block `ahead` before it, whose buffer it fills, is taken.
    bool MayStart(const Task& task) const {
        return task.preparing >= 0 || task.block < p.ahead || taken[size_t(task.block - p.ahead)];
    }

    void Run(const Task& task, int slot) {
        const int32_t b = task.block;
        if (task.preparing >= 0) {
            p.prepare(p.preparing[size_t(b)][size_t(task.preparing)], slot);
            --preparingLeft[size_t(b)];
            return;
        }
        while (!Prepared(b)) Pause();
        p.make(b, slot);
        made[size_t(b)] = true;
    }

    // Whether every preparing task of blocks 0..b is done.
    bool Prepared(int32_t b) {
        int32_t done = preparedBlocks;
        while (done <= b && preparingLeft[size_t(done)] == 0) ++done;
        for (int32_t seen = preparedBlocks; seen < done && !preparedBlocks.compare_exchange_weak(seen, done);) {
        }
        return done > b;
    }

    // Sleeps until a watch ends or the pipeline does.
    void Sleep() {
        std::unique_lock<std::mutex> lock(mutex);
        ++sleepers;
        wake.wait(lock, [&] { return calls > 0 || finished; });
        --sleepers;
        if (calls > 0) --calls;
    }
    void WakeOne() {
        if (sleepers == 0) return;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            ++calls;
        }
        wake.notify_one();
    }
    // Once every block is taken, or a take failed, nothing is left to wait for.
    void Finish() {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        wake.notify_all();
    }

    const BlockPipeline& p;
    const int32_t blocks;
    std::vector<Task> tasks;
    std::vector<int32_t> makingTask; // per block, the task that makes it
    std::unique_ptr<std::atomic<int32_t>[]> preparingLeft;
    std::unique_ptr<std::atomic<bool>[]> made, taken;
    std::atomic<int32_t> next{0};
    std::atomic<int32_t> preparedBlocks{0}; // the blocks before it have all their preparing done
    std::atomic<bool> failed{false};
    std::atomic<bool> watching{false};
    std::atomic<int32_t> sleepers{0};
    std::mutex mutex;
    std::condition_variable wake;
    int32_t calls = 0;     // under the lock: wakes not yet taken up
    bool finished = false; // under the lock
};

} // namespace

bool RunBlockPipeline(const BlockPipeline& pipeline, int chunks) {
    PipelineRun run(pipeline);
    ParallelFor(chunks, [&](int begin, int) { run.Chunk(begin); });
    return !run.Failed();
}
