#include "image/picture.h"

#include <cstdlib>
#include <utility>

void* AllocateZeroed(size_t bytes) { return std::calloc(bytes, 1); }

void ReleaseRaw(void* buffer) { std::free(buffer); }

Picture& Picture::operator=(Picture&& other) noexcept {
    if (this == &other) return *this;
    ReleaseAll();
    workPlane = std::exchange(other.workPlane, nullptr);
    targetPixels = std::exchange(other.targetPixels, nullptr);
    renderedPixels = std::exchange(other.renderedPixels, nullptr);
    backgroundPixels = std::exchange(other.backgroundPixels, nullptr);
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

void Picture::ReleaseTarget() {
    ReleaseBuffer(targetPixels);
    ReleaseBuffer(renderedPixels);
    ReleaseBuffer(workPlane);
}

void Picture::ReleaseAll() {
    ReleaseTarget();
    ReleaseBuffer(backgroundPixels);
}
