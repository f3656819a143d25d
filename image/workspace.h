#pragma once
// The one run-time record shared by loading, transforms, rendering and the view.
#include <cstddef>
#include <cstdint>

struct RenderParams {
    // Slider positions as stored (shown values are 999 - v, 999 - v, 600 - v, -v, -v).
    int32_t lightness = 0;
    int32_t saturation = 0;
    int32_t hue = 0;
    int32_t originalLevel = 0;
    int32_t backgroundLevel = 0;
};

struct Workspace {
    // Absent buffers are null. Every N x N buffer stores the bottom row first.
    float* workPlane = nullptr;          // N*N floats
    uint8_t* targetPixels = nullptr;     // N rows of 3N bytes (B, G, R)
    uint8_t* renderedPixels = nullptr;   // N rows of RenderStride(N) bytes
    uint8_t* backgroundPixels = nullptr; // as targetPixels
    uint8_t* viewPixels = nullptr;       // viewHeight rows of ViewRowBytes(viewWidth)

    int32_t workSize = 0;
    int32_t sourceWidth = 0;
    int32_t sourceHeight = 0;
    int32_t targetXPelsPerMeter = 0;
    int32_t targetYPelsPerMeter = 0;

    int32_t zoomExponent = 0;
    double viewX = 0.0;
    double viewY = 0.0;
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;

    RenderParams renderParams;
    int32_t shiftX = 0;
    int32_t shiftY = 0;
    int32_t transformDirection = 1;

    int32_t rightButtonCommand = 0;
    int32_t saveMode = 0;
    int32_t zoomDialogStep = 0;
    int32_t resizeWidth = 0;
    int32_t resizeHeight = 0;
};

extern Workspace workspace;

// The usual test: a target counts as loaded when its three buffers are present.
bool TargetLoaded();

// Placement of a w x h picture in the N x N work area (truncating division).
inline int32_t PictureLeft(int32_t n, int32_t width) { return (n - width) / 2; }
inline int32_t PictureBottom(int32_t n, int32_t height) { return (n - height) / 2; }

// A 24-bit BMP row: three bytes a pixel, padded to a multiple of four. Rendered and view rows
// have this length, so a save can write them as they are.
inline size_t BmpRowBytes(int32_t width) { return size_t(3) * size_t(width) + size_t(width % 4); }
inline size_t RenderStride(int32_t n) { return BmpRowBytes(n); }
inline size_t ViewRowBytes(int32_t width) { return BmpRowBytes(width); }
inline size_t ColourBufferBytes(int32_t n) { return size_t(3) * size_t(n) * size_t(n); }
inline size_t PlaneBytes(int32_t n) { return sizeof(float) * size_t(n) * size_t(n); }

// Zero-filled allocation; null when memory is exhausted.
void* AllocateZeroed(size_t bytes);
void ReleaseRaw(void* buffer);
template <typename T> void ReleaseBuffer(T*& buffer) {
    ReleaseRaw(buffer);
    buffer = nullptr;
}

// Releases every buffer and puts each field back to its start value.
void ResetWorkspace();
