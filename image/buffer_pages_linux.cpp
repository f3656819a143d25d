#include "image/buffer_pages.h"

#include <cstdint>

#include "core/parallel.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Pieces of 2 MiB: a huge page is never split, and each call frees enough to be worth a worker.
constexpr uintptr_t piece = uintptr_t(1) << 21;
constexpr size_t smallest = size_t(16) << 20;

} // namespace

void MapPagesForWriting(void* begin, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    // The pages the range only shares are mapped too, their values kept.
    static const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = uintptr_t(begin) & ~(page - 1), end = uintptr_t(begin) + bytes;
    if (begin && bytes) madvise(reinterpret_cast<void*>(first), size_t(end - first), MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)bytes;
#endif
}

void GivePagesBackInParallel(void* buffer, size_t bytes) {
    const uintptr_t first = (uintptr_t(buffer) + piece - 1) & ~(piece - 1);
    const uintptr_t end = (uintptr_t(buffer) + bytes) & ~(piece - 1);
    if (!buffer || bytes < smallest || end <= first || WorkersOfACallNow() < 2) return;
    ParallelFor(int((end - first) / piece), [first](int begin, int stop) {
        madvise(reinterpret_cast<void*>(first + uintptr_t(begin) * piece), size_t(stop - begin) * piece,
                MADV_DONTNEED);
    });
}

void GiveAllocationBackInParallel(void* buffer) {
    if (buffer) GivePagesBackInParallel(buffer, malloc_usable_size(buffer));
}
