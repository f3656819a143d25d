// The command line's temporaries from many threads at once, as the batch mode writes.
#include "cli/atomic_output.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "support/test_support.h"

namespace {

class AtomicOutputTest : public EngineTest {};

TEST_F(AtomicOutputTest, ThreadsGetDistinctTemporariesAndLeaveOnlyTheirOutputs) {
    constexpr int threadCount = 8, filesPerThread = 40;
    std::mutex namesMutex;
    std::set<std::string> temporaries, outputs;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < filesPerThread; ++i) {
                const std::string output = ScratchPath(std::to_string(t) + "-" + std::to_string(i) + ".bmp");
                TemporaryOutput temporary(output);
                WriteWholeFile(temporary.WritePath(), {uint8_t(t), uint8_t(i)});
                const bool kept = i % 2 == 0;
                if (kept) temporary.ReplaceOutput();
                else if (i % 4 == 1) temporary.Remove();
                std::lock_guard lock(namesMutex);
                temporaries.insert(temporary.Name());
                if (kept) outputs.insert(output);
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(temporaries.size(), size_t(threadCount * filesPerThread));
    std::set<std::string> present;
    for (const auto& entry : std::filesystem::directory_iterator(scratch)) present.insert(entry.path().string());
    EXPECT_EQ(present, outputs);
    for (const std::string& output : outputs) {
        const std::string name = std::filesystem::path(output).stem().string();
        const int t = std::stoi(name), i = std::stoi(name.substr(name.find('-') + 1));
        EXPECT_EQ(ReadWholeFile(output), (std::vector<uint8_t>{uint8_t(t), uint8_t(i)})) << output;
    }
}

#ifdef __linux__
// An interrupt removes the temporary's name while a writer may still be about to open it: the
// writer then reaches the file already made, and no new one stays behind.
TEST_F(AtomicOutputTest, WriterAfterTheNameWasRemovedLeavesNoFile) {
    const std::string output = ScratchPath("out.bmp");
    TemporaryOutput temporary(output);
    ASSERT_EQ(std::remove(temporary.Name().c_str()), 0);
    std::FILE* file = std::fopen(temporary.WritePath().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fputs("BM", file), 1);
    EXPECT_EQ(std::fclose(file), 0);
    EXPECT_TRUE(std::filesystem::is_empty(scratch));
}
#endif

} // namespace
