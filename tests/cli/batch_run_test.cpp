// The batch driver over a stand-in runner: every picture once, side by side, failures kept apart.
#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>

#include "cli/batch_run.h"

namespace {

// Runs RunPictures with a lambda in place of the real work and checks how often each picture runs,
// how failures are counted and how many run at once. Pictures makes numbered input and output
// pairs, while Recorder keeps the runs and the text shown. The lambda is called from several
// threads at a time, so what it shares is changed under a mutex, and the results are read after
// RunPictures returns.
std::vector<BatchPicture> Pictures(int count) {
    std::vector<BatchPicture> pictures;
    for (int k = 0; k < count; ++k)
        pictures.push_back({"in/" + std::to_string(k) + ".bmp", "out/" + std::to_string(k) + ".bmp"});
    return pictures;
}

struct Recorder {
    std::mutex mutex;
    std::string shown;
    std::map<std::string, int> runs;
    // Declared after shown, which its callback appends to: members are built in this order and
    // destroyed in reverse, so the string is there for as long as progress is.
    BatchProgress progress;
    explicit Recorder(int total)
        : progress(total, ProgressStyle{false, true}, [this](const std::string& text) { shown += text; }, [] { return 0.0; }) {}
};

TEST(BatchRunTest, EveryPictureRunsOnceAndAFailureStopsOnlyItself) {
    // One at a time, fewer jobs than the seven pictures, and more jobs than pictures.
    for (const int jobs : {1, 3, 20}) {
        const std::vector<BatchPicture> pictures = Pictures(7);
        Recorder recorder(7);
        RunPictures(pictures, jobs, [&](const BatchPicture& picture, const RunReport& report) {
            {
                const std::lock_guard<std::mutex> lock(recorder.mutex);
                ++recorder.runs[picture.input + " " + picture.output];
            }
            if (picture.input == "in/2.bmp") {
                report.message("in/2.bmp: damaged");
                return false;
            }
            // An exception counts as a failure of this picture alone. With in/2.bmp that makes two
            // failed and five written.
            if (picture.input == "in/5.bmp") throw std::bad_alloc();
            return true;
        }, recorder.progress);
        // Checked before the loop below, whose operator[] would add a missing key and so change
        // the size.
        EXPECT_EQ(recorder.runs.size(), 7u) << jobs;
        for (const BatchPicture& picture : pictures) EXPECT_EQ((recorder.runs[picture.input + " " + picture.output]), 1);
        EXPECT_EQ(recorder.progress.Written(), 5);
        EXPECT_EQ(recorder.progress.Failed(), 2);
        EXPECT_NE(recorder.shown.find("lumivert-cli: in/2.bmp: damaged\n"), std::string::npos);
        EXPECT_NE(recorder.shown.find("lumivert-cli: in/5.bmp: not enough memory\n"), std::string::npos)
            << recorder.shown;
        EXPECT_NE(recorder.shown.find(" in/6.bmp -> out/6.bmp\n"), std::string::npos);
    }
}

// Each picture waits until jobs of them run at once: a driver running fewer never gets past it.
TEST(BatchRunTest, JobsPicturesRunSideBySide) {
    constexpr int jobs = 4;
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0, most = 0;
    Recorder recorder(8);
    RunPictures(Pictures(8), jobs, [&](const BatchPicture&, const RunReport&) {
        std::unique_lock<std::mutex> lock(mutex);
        // The wait below releases the mutex, which lets the other pictures get here and raise the
        // count. Once most reaches 4 it stays there, so later pictures pass without waiting.
        most = std::max(most, ++running);
        changed.notify_all();
        // Bounded, so that a driver that serialises fails here instead of hanging.
        changed.wait_for(lock, std::chrono::seconds(30), [&] { return most >= jobs; });
        --running;
        return true;
    }, recorder.progress);
    // Equality also fails a driver that runs more than the four asked for.
    EXPECT_EQ(most, jobs);
    EXPECT_EQ(recorder.progress.Written(), 8);
}

} // namespace
