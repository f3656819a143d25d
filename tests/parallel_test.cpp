/*
 * Checks ParallelFor by counting visits per index, for several counts and worker numbers, then for
 * calls nested in a body and calls made from two threads at once.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/parallel.h"

namespace {

class ParallelForTest : public ::testing::Test {
protected:
    // The worker count outlives a test, so it is set back to 0 after each one.
    void TearDown() override { SetWorkerCount(0); }
};

// Each index is visited exactly once.
std::vector<int> Visits(int count) {
    // Atomic because bodies may run on different threads; a skipped index stays 0 and a repeated
    // one reaches 2.
    std::vector<std::atomic<int>> visits(static_cast<size_t>(count));
    ParallelFor(count, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) ++visits[size_t(i)];
    });
    return std::vector<int>(visits.begin(), visits.end());
}

TEST_F(ParallelForTest, CoversEveryIndexOnceWhateverTheWorkers) {
    struct Case {
        int count, workers;
    };
    // 100 over 7 does not divide evenly, and 3 over 16 leaves workers without an index.
    for (const Case c : {Case{1, 4}, Case{5, 3}, Case{100, 7}, Case{3, 16}, Case{1000, 1}}) {
        SetWorkerCount(c.workers);
        for (int repeat = 0; repeat < 3; ++repeat)
            EXPECT_EQ(Visits(c.count), std::vector<int>(size_t(c.count), 1))
                << c.count << " indices on " << c.workers << " workers";
    }
}

TEST_F(ParallelForTest, CallsFromABodyAndFromAnotherThreadRunToTheEnd) {
    SetWorkerCount(4);
    std::atomic<int> inner{0};
    ParallelFor(4, [&](int begin, int end) {
        // Adds 1 per outer index whose nested loop was right, hence 4.
        for (int i = begin; i < end; ++i) inner += Visits(10) == std::vector<int>(10, 1);
    });
    EXPECT_EQ(inner, 4);

    std::vector<int> fromOther;
    std::thread other([&] { fromOther = Visits(500); });
    const std::vector<int> fromHere = Visits(500);
    // Joined before fromOther is read, which the other thread writes.
    other.join();
    EXPECT_EQ(fromHere, std::vector<int>(500, 1));
    EXPECT_EQ(fromOther, std::vector<int>(500, 1));
}

} // namespace
