/*
 * Shares a batch among worker threads through one counter, while the calling thread waits and
 * ticks the progress about once a second. Each worker claims the next index, runs that picture
 * through RunCaught and reports its end, until no index is left. The last worker out wakes the
 * caller, which then joins the threads.
 */
#include "cli/batch_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "cli/messages.h"
#include "cli/run_reporter.h"

namespace {

constexpr auto tickInterval = std::chrono::seconds(1);

// A picture's own trouble (memory, most likely) fails that picture, not the batch.
bool RunCaught(const PictureRunner& run, const BatchPicture& picture, const RunReport& report) {
    // An exception that left a worker thread's function would end the whole process.
    try {
        return run(picture, report);
    } catch (const std::bad_alloc&) {
        report.message(FailureLine(Result(MemoryError::exhausted), picture.input));
        return false;
    } catch (const std::exception& e) {
        report.message(picture.input + ": " + e.what());
        return false;
    }
}

} // namespace

void RunPictures(const std::vector<BatchPicture>& pictures, int jobs, const PictureRunner& run,
                 BatchProgress& progress) {
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable allDone;
    // At least one worker even for an empty batch, and no more than there are pictures: 8 jobs for
    // 3 pictures give 3.
    const int wanted = std::clamp(jobs, 1, std::max(1, int(pictures.size())));
    int workersLeft = wanted;

    const auto work = [&] {
        for (size_t k; (k = next++) < pictures.size();) {
            const BatchPicture& picture = pictures[k];
            progress.Started(picture.input);
            RunReport report;
            report.message = [&](const std::string& line) { progress.Message(line); };
            const bool written = RunCaught(run, picture, report);
            progress.Finished(picture.input, picture.output, written);
        }
        const std::lock_guard<std::mutex> lock(mutex);
        if (--workersLeft == 0) allDone.notify_one();
    };
    std::vector<std::thread> workers;
    try {
        while (int(workers.size()) < wanted) workers.emplace_back(work);
    } catch (const std::system_error&) {
        // The system gives fewer threads than asked: those running share the pictures, and
        // with none at all this thread does them.
        const std::lock_guard<std::mutex> lock(mutex);
        // Threads that never started cannot count themselves out, so the wait below would not end:
        // with 8 wanted and 5 started, 3 come off.
        workersLeft -= wanted - int(workers.size());
    }
    if (workers.empty()) {
        workersLeft = 1;
        work();
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!allDone.wait_for(lock, tickInterval, [&] { return workersLeft == 0; })) {
            // Unlocked while drawing, so that a finishing worker need not wait for it.
            lock.unlock();
            progress.Tick();
            lock.lock();
        }
    }
    // The workers use this function's locals by reference, so they must have ended before it
    // returns.
    for (std::thread& worker : workers) worker.join();
}
