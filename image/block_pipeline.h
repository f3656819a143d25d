#pragma once
// Blocks made by every worker and taken in order by a thread of their own (a file's writer),
// through a ring of buffers: the workers make the blocks a batch at a time, each batch's
// preparing tasks one call ahead of its making, while the taker goes through the batches
// before. A block's preparing tasks are for the rows it reads; they may also be rows of later
// blocks, whose own lists leave them out.
#include <cstdint>
#include <functional>
#include <vector>

struct BlockPipeline {
    std::vector<std::vector<int32_t>> preparing; // per block, the tasks passed to prepare
    int32_t batch;                               // blocks per call; the ring holds two batches
    std::function<void(int32_t task)> prepare;
    std::function<void(int32_t block)> make;  // into the buffer of block % (2 batch)
    std::function<bool(int32_t block)> take;  // false ends the pipeline there
};

// Runs pipeline; false where a take failed.
bool RunBlockPipeline(const BlockPipeline& pipeline);
