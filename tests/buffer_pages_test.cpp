#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image/buffer_pages.h"
#include "core/parallel.h"

namespace {

class BufferPagesTest : public ::testing::Test {
protected:
    void TearDown() override { SetWorkerCount(0); }
};

// Ranges that start and end inside pages, on several workers and on one: every byte outside the
// range keeps its value, and on several workers the whole 2 MiB pieces inside read as zeros.
TEST_F(BufferPagesTest, OnlyTheWholePagesOfTheRangeReadAsZeros) {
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

// Mapping a range, its edges inside pages it shares, changes no value in or around it, fresh
// pages among them included.
TEST_F(BufferPagesTest, PagesMappedForWritingKeepTheirValues) {
    constexpr size_t bytes = size_t(6) << 20;
    uint8_t* fresh = static_cast<uint8_t*>(std::calloc(bytes, 1));
    ASSERT_NE(fresh, nullptr);
    std::vector<uint8_t> written(bytes);
    for (size_t i = 0; i < bytes; ++i) written[i] = uint8_t(i * 7 + 3);
    const std::vector<uint8_t> before = written;
    for (uint8_t* memory : {fresh, written.data()}) MapPagesForWriting(memory + 4097, bytes - 9000);
    EXPECT_TRUE(std::all_of(fresh, fresh + bytes, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(written, before);
    std::free(fresh);
}

} // namespace
