/*
 * Fills the destination with positioned reads, which leave the stream's own position alone, so the
 * workers share one descriptor without a lock. They also share the lowest row that failed, and
 * once all are done the rows from it on are cleared.
 */
#include "image/bmp_true_colour_rows.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "core/parallel.h"

std::optional<Result> ReadTrueColourRows(const BmpFile& bmp, const char* path, uint32_t firstRowAt,
                                         size_t rowBytes, const RowPlacement& place, int32_t n,
                                         uint8_t* destination, ProgressReporter& reporter) {
    const int32_t height = bmp.info.height;
    // The comparison comes first because the unsigned difference would wrap for a first row past
    // the end.
    const uint64_t rowsInFile = uint64_t(bmp.size) > firstRowAt ? (uint64_t(bmp.size) - firstRowAt) / rowBytes : 0;
    const int32_t whole = int32_t(std::min<uint64_t>(uint64_t(height), rowsInFile));
    const size_t bytes = 3 * size_t(place.last - place.first);
    const int descriptor = fileno(bmp.file);
    std::atomic<int32_t> cut{whole};
    ParallelFor(whole, [&](int begin, int end) {
        for (int32_t r = begin; r < end; ++r) {
            const int32_t y = r + place.bottom;
            if (y < 0 || y >= n) continue;
            uint8_t* to = destination + 3 * (size_t(y) * size_t(n) + size_t(place.first + place.left));
            const off_t at = off_t(firstRowAt + uint64_t(r) * rowBytes + 3 * uint64_t(place.first));
            size_t done = 0;
            while (done < bytes) {
                const ssize_t got = pread(descriptor, to + done, bytes - done, at + off_t(done));
                // An end of file (0) and an error (-1) both count as a cut; a merely short read
                // goes round again.
                if (got <= 0) break;
                done += size_t(got);
            }
            if (done == bytes) continue;
            // Lowers cut to r unless another worker has already found an earlier row; a failed
            // exchange reloads seen.
            for (int32_t seen = cut.load(); r < seen && !cut.compare_exchange_weak(seen, r);) {}
            return;
        }
    });
    // Other workers may have filled rows beyond the cut.
    for (int32_t r = cut; r < whole; ++r) {
        const int32_t y = r + place.bottom;
        if (y >= 0 && y < n) std::memset(destination + 3 * size_t(y) * size_t(n), 0, 3 * size_t(n));
    }
    if (cut < height) return Failed(reporter, Result(ReadError::dataCut, path));
    return Result{};
}
