// The command line's temporaries from many threads at once, as the batch mode writes.
#include "cli/atomic_output.h"

#include <cstdio>
#include <cstdint>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "support/test_support.h"

#ifdef __linux__
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
                // Of the others, half are removed and half dropped, which removes them too.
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

// A new output's space is reserved beyond the file's end (the writer still finds it empty); a
// replacement's is not, so ext4 keeps sending it to disk before the rename.
TEST_F(AtomicOutputTest, SpaceIsReservedForANewOutputOnly) {
    constexpr uint64_t bytes = 1 << 20;
    const auto blocksOf = [](const std::string& path) {
        struct stat status {};
        return stat(path.c_str(), &status) == 0 ? uint64_t(status.st_blocks) * 512 : 0;
    };
    const std::string probe = ScratchPath("probe");
    const int descriptor = open(probe.c_str(), O_WRONLY | O_CREAT, 0666);
    const bool reserves = fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, off_t(bytes)) == 0;
    close(descriptor);
    std::remove(probe.c_str());
    if (!reserves) GTEST_SKIP() << "the scratch folder's file system reserves no space";
    const std::string replaced = ScratchPath("old.bmp");
    WriteWholeFile(replaced, {1, 2, 3});
    for (const bool replacing : {false, true}) {
        TemporaryOutput temporary(replacing ? replaced : ScratchPath("new.bmp"));
        temporary.ReserveForNewOutput(bytes);
        EXPECT_EQ(std::filesystem::file_size(temporary.Name()), 0u);
        if (replacing) EXPECT_EQ(blocksOf(temporary.Name()), 0u);
        else EXPECT_GE(blocksOf(temporary.Name()), bytes);
    }
}
#endif

} // namespace
