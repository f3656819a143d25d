// The command line's temporaries from many threads at once, as the batch mode writes.
#include "cli/atomic_output.h"

#include <cstdio>
#include <cstdint>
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

TEST_F(AtomicOutputTest, ThreadsLeaveOnlyTheirOutputsEachWithItsOwnBytes) {
    constexpr int threadCount = 8, filesPerThread = 40;
    TemporaryRegistry registry;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < filesPerThread; ++i) {
                TemporaryOutput temporary(ScratchPath(std::to_string(t) + "-" + std::to_string(i) + ".bmp"), &registry);
                WriteWholeFile(temporary.WritePath(), {uint8_t(t), uint8_t(i)});
                // Of the others, half are removed and half dropped, which removes them too.
                if (i % 2 == 0) EXPECT_TRUE(temporary.ReplaceOutput());
                else if (i % 4 == 1) temporary.Remove();
            }
        });
    for (std::thread& thread : threads) thread.join();
    size_t present = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch)) {
        const std::string name = entry.path().stem().string();
        const int t = std::stoi(name), i = std::stoi(name.substr(name.find('-') + 1));
        EXPECT_EQ(i % 2, 0) << name;
        EXPECT_EQ(ReadWholeFile(entry.path().string()), (std::vector<uint8_t>{uint8_t(t), uint8_t(i)})) << name;
        ++present;
    }
    EXPECT_EQ(present, size_t(threadCount * filesPerThread / 2));
}

#ifdef __linux__
// Until it replaces the output the temporary has no name, or one an interrupt may remove
// while a writer is about to open it: the writer then reaches the file already made, and no
// new one stays behind.
TEST_F(AtomicOutputTest, WriterReachesTheHeldFileAndLeavesNoOtherName) {
    const std::string output = ScratchPath("out.bmp");
    TemporaryOutput temporary(output, nullptr);
    if (!temporary.Name().empty()) {
        ASSERT_EQ(std::remove(temporary.Name().c_str()), 0);
    }
    std::FILE* file = std::fopen(temporary.WritePath().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fputs("BM", file), 1);
    EXPECT_EQ(std::fclose(file), 0);
    EXPECT_TRUE(std::filesystem::is_empty(scratch));
    if (temporary.Name().empty()) {
        ASSERT_TRUE(temporary.ReplaceOutput());
        EXPECT_EQ(ReadWholeFile(output), (std::vector<uint8_t>{'B', 'M'}));
    }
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
        TemporaryOutput temporary(replacing ? replaced : ScratchPath("new.bmp"), nullptr);
        temporary.ReserveForNewOutput(bytes);
        EXPECT_EQ(std::filesystem::file_size(temporary.WritePath()), 0u);
        if (replacing) EXPECT_EQ(blocksOf(temporary.WritePath()), 0u);
        else EXPECT_GE(blocksOf(temporary.WritePath()), bytes);
    }
}

// Root replacing another user's file gives the new one that user and group, and its mode.
TEST_F(AtomicOutputTest, ReplacementKeepsTheOwnerAndPermissionsOfTheReplacedFile) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    constexpr uid_t nobody = 65534;
    constexpr gid_t nogroup = 65534;
    const std::string output = ScratchPath("theirs.bmp");
    WriteWholeFile(output, {'o', 'l', 'd'});
    ASSERT_EQ(chown(output.c_str(), nobody, nogroup), 0);
    ASSERT_EQ(chmod(output.c_str(), 0640), 0);
    TemporaryOutput temporary(output, nullptr);
    WriteWholeFile(temporary.WritePath(), {'n', 'e', 'w'});
    ASSERT_TRUE(temporary.ReplaceOutput());
    struct stat status {};
    ASSERT_EQ(stat(output.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, nobody);
    EXPECT_EQ(status.st_gid, nogroup);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(ReadWholeFile(output), (std::vector<uint8_t>{'n', 'e', 'w'}));
}
#endif

} // namespace
