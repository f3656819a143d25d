/*
 * Allocates, releases and moves a picture's buffers, and reads its colour rows. Destruction and
 * move assignment both go through ReleaseAll, which starts with ReleaseTarget. ReleaseBuffer nulls
 * each pointer it frees, so a later release finds null there.
 */
#include "image/picture.h"

#include "image/buffer_pages.h"

#include <cstdlib>
#include <utility>

// No huge pages asked for: on a VM whose balloon takes back free memory, the free huge pages are
// the ones handed back, and backing them again made a plane of 8192 x 8192 cost seconds where
// small pages cost a tenth of one.
void* AllocateZeroed(size_t bytes) { return std::calloc(bytes, 1); }

void ReleaseRaw(void* buffer) {
    // Has to precede the free, while the pages still belong to this allocation.
    GiveAllocationBackInParallel(buffer);
    std::free(buffer);
}

Picture& Picture::operator=(Picture&& other) noexcept {
    // Without this check a self-move would free the buffers it is about to take.
    if (this == &other) return *this;
    ReleaseAll();
    workPlane = std::exchange(other.workPlane, nullptr);
    targetPixels = std::exchange(other.targetPixels, nullptr);
    targetFileBytes = std::exchange(other.targetFileBytes, 0);
    targetRows = std::move(other.targetRows);
    renderedPixels = std::exchange(other.renderedPixels, nullptr);
    backgroundPixels = std::exchange(other.backgroundPixels, nullptr);
    backgroundFileBytes = std::exchange(other.backgroundFileBytes, 0);
    backgroundRows = std::move(other.backgroundRows);
    targetDeep = std::exchange(other.targetDeep, nullptr);
    backgroundDeep = std::exchange(other.backgroundDeep, nullptr);
    // Plain values are copied: other keeps its sizes but, its buffers now null, no longer counts
    // as loaded.
    workSize = other.workSize;
    sourceWidth = other.sourceWidth;
    sourceHeight = other.sourceHeight;
    targetXPelsPerMeter = other.targetXPelsPerMeter;
    targetYPelsPerMeter = other.targetYPelsPerMeter;
    targetDpiX = other.targetDpiX;
    targetDpiY = other.targetDpiY;
    targetIccProfile = std::move(other.targetIccProfile);
    targetMetadata = std::move(other.targetMetadata);
    return *this;
}

// Leaves the background, the sizes and the metadata as they were.
void Picture::ReleaseTarget() {
    ReleaseBuffer(targetPixels);
    targetFileBytes = 0;
    targetRows.Close();
    ReleaseBuffer(targetDeep);
    ReleaseBuffer(renderedPixels);
    ReleaseBuffer(workPlane);
}

void Picture::ReleasePlane() { ReleaseBuffer(workPlane); }

void Picture::ReleaseAll() {
    ReleaseTarget();
    ReleaseBuffer(backgroundPixels);
    ReleaseBuffer(backgroundDeep);
    backgroundFileBytes = 0;
    backgroundRows.Close();
}

// The result points into pixels, or into scratch where rows is open, and then lasts only until
// scratch is next changed. With N = 4, row 2 starts at offset 2 * 12 = 24.
const uint8_t* PixelBytes(const uint8_t* pixels, const RowFile& rows, size_t offset, size_t bytes,
                          std::vector<uint8_t>& scratch) {
    if (!rows.IsOpen()) return pixels + offset;
    scratch.resize(bytes);
    rows.Read(offset, bytes, scratch.data());
    return scratch.data();
}
