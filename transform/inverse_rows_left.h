#pragma once
// The row pass that ends an inverse transform, left to the one reader of the plane: it runs a
// block of row pairs at a time in the reader's order, so the reader takes each row as soon as
// it is done and the plane is not read and written once more beforehand.
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "transform/aligned_doubles.h"
#include "transform/fft_passes.h"
#include "transform/fft_plan.h"

class InverseRowsLeft {
public:
    InverseRowsLeft(float* plane, FftPlan plan);

    // Appends to blocks the blocks holding plane rows firstRow .. firstRow + rowCount - 1
    // (counted on from row 0 past row n - 1) that no earlier call handed out.
    void HandOut(int32_t firstRow, int32_t rowCount, std::vector<int32_t>& blocks);
    // Transforms block b, with work vectors of the calling thread's own.
    void Transform(int32_t block);

private:
    FftPlan plan;
    PassContext context;
    InverseRowBlocks rowBlocks;
    int32_t blockRows; // the rows of a block
    std::vector<bool> handedOut;
    // Per thread, made at its first block: the work vectors stay in the cache of the core that
    // last used them (kept per call's chunk instead, the transforms took a third longer).
    struct Work {
        std::thread::id thread;
        AlignedDoubles p, q;
    };
    Work& WorkOfThisThread();
    std::mutex workMutex;
    std::deque<Work> work;
};
