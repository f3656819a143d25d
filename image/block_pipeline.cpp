#include "image/block_pipeline.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <system_error>
#include <thread>

#include "core/parallel.h"

namespace {

// The two threads that wait (the writer for a block, the caller for a free half of the ring)
// look again and again rather than sleep and be woken: a wake cost the waker about 40 us on
// Linux, and two threads looking do not crowd a busy host.
template <class Ready> void LookUntil(const Ready& ready) {
    while (!ready()) std::this_thread::yield();
}

class PipelineRun {
public:
    explicit PipelineRun(const BlockPipeline& pipeline)
        : p(pipeline),
          blocks(int32_t(pipeline.preparing.size())),
          made(std::make_unique<std::atomic<bool>[]>(size_t(blocks))) {
        for (int32_t b = 0; b < blocks; ++b) made[size_t(b)] = false;
    }

    bool Run() {
        // The writer's thread takes a core of its own, so the calls use one worker fewer. With
        // a worker or none to spare (one core, or a batch's pictures side by side), the caller
        // takes the blocks itself.
        const int workers = WorkersOfACallNow();
        std::thread writer;
        try {
            if (workers >= 2) writer = std::thread([this] { Take(); });
        } catch (const std::system_error&) {
        }
        if (!writer.joinable()) {
            MakeBatches(workers, true);
            return !failed;
        }
        MakeBatches(workers - 1, false);
        writer.join();
        return !failed;
    }

private:
    void Take() {
        for (int32_t b = 0; b < blocks && !failed; ++b) {
            LookUntil([&] { return made[size_t(b)].load() || failed; });
            if (failed || !TakeBlock(b)) return;
        }
    }
    bool TakeBlock(int32_t b) {
        if (!p.take(b)) {
            failed = true;
            return false;
        }
        taken = b + 1;
        return true;
    }

    // Call k makes batch k - 1 and prepares batch k. Without a thread for the writer, the
    // caller takes each batch itself after its call.
    void MakeBatches(int workers, bool takesItself) {
        const int32_t batches = (blocks + p.batch - 1) / p.batch;
        for (int32_t k = 0; k <= batches && !failed; ++k) {
            const int32_t making = k - 1;
            // Batch k - 1 fills the half of the ring that batch k - 3 used.
            if (!takesItself) LookUntil([&] { return taken >= (making - 1) * p.batch || failed; });
            if (failed) return;
            std::vector<Job> jobs;
            for (int32_t b = k * p.batch; b < std::min(blocks, (k + 1) * p.batch); ++b)
                for (int32_t task : p.preparing[size_t(b)]) jobs.push_back({false, task});
            for (int32_t b = std::max(0, making * p.batch); b < std::min(blocks, k * p.batch); ++b)
                jobs.push_back({true, b});
            std::atomic<int> next{0};
            ParallelFor(std::min(workers, int(jobs.size())), [&](int, int) {
                for (int j = next++; j < int(jobs.size()); j = next++) RunJob(jobs[size_t(j)]);
            });
            if (takesItself)
                for (int32_t b = std::max(0, making * p.batch); b < std::min(blocks, k * p.batch); ++b)
                    if (!TakeBlock(b)) return;
        }
    }

    struct Job {
        bool makes;
        int32_t index; // the block made, or the preparing task
    };
    void RunJob(const Job& job) {
        if (!job.makes) {
            p.prepare(job.index);
            return;
        }
        p.make(job.index);
        made[size_t(job.index)] = true;
    }

    const BlockPipeline& p;
    const int32_t blocks;
    std::unique_ptr<std::atomic<bool>[]> made;
    std::atomic<int32_t> taken{0}; // blocks taken so far
    std::atomic<bool> failed{false};
};

} // namespace

bool RunBlockPipeline(const BlockPipeline& pipeline) { return PipelineRun(pipeline).Run(); }
