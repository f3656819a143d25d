#pragma once
// Blocks made by every worker and taken in order by one thread, all in one parallel call: the
// workers never wait for a next call to start, and the taker (a file's writer) keeps a core of
// its own. A block is made once its preparing tasks, and those of every block before it, are
// done, and only when the block `ahead` before it has been taken (the two share a buffer).
#include <cstdint>
#include <functional>
#include <vector>

struct BlockPipeline {
    std::vector<std::vector<int32_t>> preparing; // per block, the tasks passed to prepare
    int32_t ahead;                               // blocks made and not yet taken, at most
    std::function<void(int32_t task, int slot)> prepare;
    std::function<void(int32_t block, int slot)> make;
    std::function<bool(int32_t block)> take; // false ends the pipeline there
};

// Runs pipeline on chunks slots (0 .. chunks - 1, each on one thread at a time); false where a
// take failed.
bool RunBlockPipeline(const BlockPipeline& pipeline, int chunks);
