#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image/pages_given_back.h"
#include "transform/parallel.h"

namespace {

class PagesGivenBackTest : public ::testing::Test {
protected:
    void TearDown() override { SetWorkerCount(0); }
};

// Ranges that start and end inside pages, on several workers and on one: every byte outside the
// range keeps its value, and on several workers the whole 2 MiB pieces inside read as zeros.
TEST_F(PagesGivenBackTest, OnlyTheWholePagesOfTheRangeReadAsZeros) {
    constexpr size_t mebibyte = size_t(1) << 20;
    struct Case {
        size_t offset, bytes;
        int workers;
        size_t zerosAtLeast;
    };
    const Case cases[] = {
        {12345, 24 * mebibyte + 777, 7, 20 * mebibyte},
        {3 * mebibyte, 17 * mebibyte, 3, 14 * mebibyte},
        {12345, 24 * mebibyte + 777, 1, 0},
        {4096, 8 * mebibyte, 7, 0}, // too small to be worth the workers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset) + ", workers " + std::to_string(c.workers));
        SetWorkerCount(c.workers);
        std::vector<uint8_t> memory(32 * mebibyte, 7);
        uint8_t* range = memory.data() + c.offset;
        GivePagesBackInParallel(range, c.bytes);
        EXPECT_TRUE(std::all_of(memory.data(), range, [](uint8_t b) { return b == 7; }));
        EXPECT_TRUE(std::all_of(range + c.bytes, memory.data() + memory.size(), [](uint8_t b) { return b == 7; }));
        const size_t zeros = size_t(std::count(range, range + c.bytes, uint8_t(0)));
        EXPECT_EQ(zeros + size_t(std::count(range, range + c.bytes, uint8_t(7))), c.bytes);
#ifdef __linux__
        if (c.zerosAtLeast == 0) {
            EXPECT_EQ(zeros, 0u);
        } else {
            EXPECT_GE(zeros, c.zerosAtLeast);
        }
#endif
    }
}

} // namespace
