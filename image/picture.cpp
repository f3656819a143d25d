#include "image/picture.h"

#include "image/mapped_rows.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <cstdlib>
#include <utility>

// Large buffers ask for huge pages where the system gives them on request: a plane of 8192 x
// 8192 is otherwise sixty thousand page faults on its first pass.
void* AllocateZeroed(size_t bytes) {
    void* buffer = std::calloc(bytes, 1);
#ifdef __linux__
    constexpr uintptr_t hugePage = uintptr_t(1) << 21;
    if (buffer && bytes >= 4 * hugePage) {
        const uintptr_t begin = (uintptr_t(buffer) + hugePage - 1) & ~(hugePage - 1);
        const uintptr_t end = (uintptr_t(buffer) + bytes) & ~(hugePage - 1);
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
#endif
    return buffer;
}

void ReleaseRaw(void* buffer) { std::free(buffer); }

Picture& Picture::operator=(Picture&& other) noexcept {
    if (this == &other) return *this;
    ReleaseAll();
    workPlane = std::exchange(other.workPlane, nullptr);
    targetPixels = std::exchange(other.targetPixels, nullptr);
    targetMapping = std::exchange(other.targetMapping, PixelMapping{});
    renderedPixels = std::exchange(other.renderedPixels, nullptr);
    backgroundPixels = std::exchange(other.backgroundPixels, nullptr);
    backgroundMapping = std::exchange(other.backgroundMapping, PixelMapping{});
    workSize = other.workSize;
    sourceWidth = other.sourceWidth;
    sourceHeight = other.sourceHeight;
    targetXPelsPerMeter = other.targetXPelsPerMeter;
    targetYPelsPerMeter = other.targetYPelsPerMeter;
    targetDpiX = other.targetDpiX;
    targetDpiY = other.targetDpiY;
    targetIccProfile = std::move(other.targetIccProfile);
    return *this;
}

void ReleasePixels(uint8_t*& pixels, PixelMapping& mapping) {
    if (mapping.base) {
        UnmapRows(mapping);
        pixels = nullptr;
    }
    ReleaseBuffer(pixels);
}

void Picture::ReleaseTarget() {
    ReleasePixels(targetPixels, targetMapping);
    ReleaseBuffer(renderedPixels);
    ReleaseBuffer(workPlane);
}

void Picture::ReleasePlane() { ReleaseBuffer(workPlane); }

void Picture::ReleaseAll() {
    ReleaseTarget();
    ReleasePixels(backgroundPixels, backgroundMapping);
}
