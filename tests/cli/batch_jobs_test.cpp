// How many pictures a batch runs at once by default.
#include <gtest/gtest.h>

#include "cli/batch_jobs.h"

namespace {

TEST(BatchJobsTest, ProcessorsBoundedByTheMemoryThePicturesNeed) {
    constexpr uint64_t mib = uint64_t(1) << 20;
    // At N = 8192 a run holds its 256 MiB plane and 192 MiB of pixels, with a background 192 more.
    EXPECT_EQ(PictureRunBytes(8192, false), 448 * mib);
    EXPECT_EQ(PictureRunBytes(8192, true), 640 * mib);
    // 16-bit output adds the 384 MiB composite and 384 MiB of samples an input.
    EXPECT_EQ(PictureRunBytes(8192, false, true), 1216 * mib);
    EXPECT_EQ(PictureRunBytes(8192, true, true), 1792 * mib);
    struct Case {
        int processors;
        std::optional<uint64_t> available;
        int jobs;
    };
    const Case cases[] = {
        {8, 16384 * mib, 8},
        {8, 1700 * mib, 3},
        {8, 100 * mib, 1}, // one runs even where memory looks short
        {8, std::nullopt, 8},
        {1, 16384 * mib, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(JobsWithin(c.processors, c.available, 448 * mib), c.jobs) << c.processors;
}

} // namespace
