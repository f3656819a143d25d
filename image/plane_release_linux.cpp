/*
 * Counts the rows that touch each whole 2 MiB page inside the plane, and hands a page back with
 * madvise once RowRendered has counted them all off.
 */
#include "image/plane_release.h"

#include <algorithm>

#include <sys/mman.h>

namespace {

constexpr uintptr_t hugePage = uintptr_t(1) << 21;

} // namespace

PlaneRelease::PlaneRelease(float* plane, int32_t n)
    : rowsStart(uintptr_t(plane)), rowBytes(sizeof(float) * size_t(n)) {
    // Only whole huge pages: giving back part of one would split it.
    firstPage = (rowsStart + hugePage - 1) & ~(hugePage - 1);
    // Rounded down where firstPage is rounded up: a 4 MiB plane starting 1 MiB past a boundary
    // holds one whole page.
    const uintptr_t end = (rowsStart + rowBytes * size_t(n)) & ~(hugePage - 1);
    if (!plane || end <= firstPage) return;
    rowsLeft.assign((end - firstPage) / hugePage, 0);
    for (int32_t row = 0; row < n; ++row) {
        const Pages pages = PagesOfRow(row);
        for (int32_t page = pages.first; page <= pages.last; ++page) ++rowsLeft[size_t(page)];
    }
}

PlaneRelease::Pages PlaneRelease::PagesOfRow(int32_t row) const {
    const uintptr_t begin = rowsStart + rowBytes * size_t(row), end = begin + rowBytes;
    const int32_t count = int32_t(rowsLeft.size());
    if (end <= firstPage) return {0, -1};
    const int32_t first = begin < firstPage ? 0 : int32_t((begin - firstPage) / hugePage);
    // For a row past the last whole page this cap leaves last below first, so the loops skip it.
    const int32_t last = std::min(int32_t((end - 1 - firstPage) / hugePage), count - 1);
    return {first, last};
}

// Call it once for each row, one call at a time: a repeated row would count off another's share
// and drop a page still to be read.
void PlaneRelease::RowRendered(int32_t row) {
    if (rowsLeft.empty()) return;
    const Pages pages = PagesOfRow(row);
    for (int32_t page = pages.first; page <= pages.last; ++page)
        if (--rowsLeft[size_t(page)] == 0)
            madvise(reinterpret_cast<void*>(firstPage + size_t(page) * hugePage), hugePage, MADV_DONTNEED);
}
