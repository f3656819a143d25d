/*
 * Splits the plane's rows into blocks: HandOut claims the blocks a span of rows needs, and
 * Transform runs one of them with the calling thread's work vectors.
 */
#include "transform/inverse_rows_left.h"

#include <utility>

// Once made has been moved from, the later initialisers must read the member plan, which is
// declared first.
InverseRowsLeft::InverseRowsLeft(float* plane, FftPlan made)
    : plan(std::move(made)),
      context(InverseContext(plan, plane)),
      rowBlocks(InverseRowBlocksOf(plan)),
      blockRows(2 * rowBlocks.lanes),
      handedOut(size_t((plan.n + blockRows - 1) / blockRows), false) {}

void InverseRowsLeft::HandOut(int32_t firstRow, int32_t rowCount, std::vector<int32_t>& blocks) {
    const int32_t n = context.n;
    for (int32_t i = 0; i < rowCount;) {
        const int32_t row = (firstRow + i) % n;
        const int32_t block = row / blockRows;
        if (!handedOut[size_t(block)]) {
            handedOut[size_t(block)] = true;
            blocks.push_back(block);
        }
        // With blockRows 8 and n 32, row 30 advances i by 2, which wraps to row 0.
        i += blockRows - row % blockRows; // on to the next block's first row
    }
}

InverseRowsLeft::Work& InverseRowsLeft::WorkOfThisThread() {
    const std::lock_guard<std::mutex> lock(workMutex);
    const std::thread::id thread = std::this_thread::get_id();
    for (Work& w : work)
        if (w.thread == thread) return w;
    const size_t doubles = size_t(context.n) * size_t(rowBlocks.lanes);
    // Growing a deque at its end keeps references handed to other threads valid.
    return work.emplace_back(Work{thread, AllocateAligned(doubles), AllocateAligned(doubles)});
}

void InverseRowsLeft::Transform(int32_t block) {
    Work& w = WorkOfThisThread();
    rowBlocks.run(context, block, w.p.get(), w.q.get());
}
