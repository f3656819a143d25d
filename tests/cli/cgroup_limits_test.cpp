// The control group's limits read from a made-up group folder of either version.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/cgroup_limits.h"
#include "support/test_support.h"

namespace {

// Writes made-up control group files into a scratch folder, has ReadCgroupLimits read them with
// that folder as the mount's root, and compares the processors and memory it reports. The
// membership text names the group, and the files stand at paths below the root. An empty value
// means that no limit was found.
class CgroupLimitsTest : public EngineTest {};

TEST_F(CgroupLimitsTest, TightestLimitOfTheGroupAndItsParents) {
    struct Case {
        const char* what;
        const char* membership;
        std::vector<std::pair<std::string, std::string>> files; // under the mount's root
        // Quota divided by period, rounded up: 150000 / 100000 is 1.5 and gives 2, and half a
        // processor still gives 1.
        std::optional<int> processors;
        // What is left below the limit, not the limit itself: 1000 allowed less 400 in use gives
        // 600.
        std::optional<uint64_t> memory;
    };
    // Where a parent is tighter, the group alone would allow 4 processors, but its parent's 50000
    // / 100000 brings that down to 1. Both "max" and a quota of -1 mean unlimited and give an
    // empty value.
    const Case cases[] = {
        {"version 2",
         "0::/a/b\n",
         {{"a/b/cpu.max", "150000 100000\n"}, {"a/b/memory.max", "1000\n"}, {"a/b/memory.current", "400\n"}},
         2,
         600},
        {"version 2, a parent tighter", "0::/a/b\n", {{"a/b/cpu.max", "400000 100000"}, {"a/cpu.max", "50000 100000"}}, 1, {}},
        {"version 2 without limits", "0::/a\n", {{"a/cpu.max", "max 100000\n"}, {"a/memory.max", "max\n"}}, {}, {}},
        {"version 1",
         "12:memory:/x\n4:cpu,cpuacct:/x\n1:name=systemd:/x\n",
         {{"cpu,cpuacct/x/cpu.cfs_quota_us", "250000\n"},
          {"cpu,cpuacct/x/cpu.cfs_period_us", "100000\n"},
          {"memory/x/memory.limit_in_bytes", "5000\n"},
          {"memory/x/memory.usage_in_bytes", "1000\n"}},
         3,
         4000},
        {"version 1 without a quota",
         "4:cpu,cpuacct:/x\n",
         {{"cpu,cpuacct/x/cpu.cfs_quota_us", "-1\n"}, {"cpu,cpuacct/x/cpu.cfs_period_us", "100000\n"}},
         {},
         {}},
        {"version 1 in a container: the host's path, the group at the mount's root",
         "4:cpu:/docker/abc\n",
         {{"cpu/cpu.cfs_quota_us", "200000\n"}, {"cpu/cpu.cfs_period_us", "100000\n"}},
         2,
         {}},
        {"version 1, a quota without its period", "4:cpu:/x\n", {{"cpu/x/cpu.cfs_quota_us", "200000\n"}}, {}, {}},
        {"no files", "0::/gone\n4:cpu:/gone\n", {}, {}, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the files of one from setting limits in the next. The
        // case without files never creates its folder, so a missing root must be read as no
        // limits.
        const std::string root = ScratchPath("cgroup-" + std::to_string(n++));
        for (const auto& [name, text] : c.files) {
            const std::filesystem::path file = std::filesystem::path(root) / name;
            std::filesystem::create_directories(file.parent_path());
            // The temporary stream closes at the end of this statement, so the text is in the file
            // before ReadCgroupLimits opens it.
            std::ofstream(file) << text;
        }
        const CgroupLimits limits = ReadCgroupLimits(c.membership, root);
        EXPECT_EQ(limits.processors, c.processors);
        EXPECT_EQ(limits.memory, c.memory);
    }
}

} // namespace
