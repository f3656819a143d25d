#pragma once
// One picture's work: its buffers with their size and the loaded file's size and resolution.
// A Picture owns its buffers; moving it moves them, destroying it releases them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/row_file.h"
#include "image/picture_metadata.h"

struct Picture {
    // Absent buffers are null. Every N x N buffer stores the bottom row first.
    float* workPlane = nullptr;          // N*N floats
    uint8_t* targetPixels = nullptr;     // N rows of 3N bytes (B, G, R)
    uint64_t targetFileBytes = 0;        // the size of the BMP file read into it; 0: another format
    // Where open, the target's rows are read from this file where they are used, and
    // targetPixels is never written: the file's rows are the buffer's byte for byte.
    RowFile targetRows;
    uint8_t* renderedPixels = nullptr;   // N rows of RenderStride(N) bytes
    uint8_t* backgroundPixels = nullptr; // as targetPixels
    uint64_t backgroundFileBytes = 0;
    RowFile backgroundRows; // as targetRows
    // A picture with more than 8 bits a sample, read for 16-bit output, keeps them here too:
    // N rows of DeepRowSamples(N) (B, G, R), beside the bytes the 8-bit route reads.
    uint16_t* targetDeep = nullptr;
    uint16_t* backgroundDeep = nullptr;

    int32_t workSize = 0;
    int32_t sourceWidth = 0;
    int32_t sourceHeight = 0;
    int32_t targetXPelsPerMeter = 0;
    int32_t targetYPelsPerMeter = 0;
    // Carried to outputs other than BMP: the resolution (0: none), the colour profile and
    // the metadata.
    double targetDpiX = 0.0;
    double targetDpiY = 0.0;
    std::vector<uint8_t> targetIccProfile;
    PictureMetadata targetMetadata;

    Picture() = default;
    Picture(Picture&& other) noexcept { *this = static_cast<Picture&&>(other); }
    Picture& operator=(Picture&& other) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture() { ReleaseAll(); }

    // A target counts as loaded when its three buffers are present.
    bool Loaded() const { return renderedPixels && targetPixels && workPlane; }
    void ReleaseTarget();
    void ReleaseAll();
    // For a run that has rendered for the last time; the picture no longer counts as loaded.
    void ReleasePlane();
};

// bytes of a colour buffer from offset on: in pixels, or read from rows (where open) into scratch.
const uint8_t* PixelBytes(const uint8_t* pixels, const RowFile& rows, size_t offset, size_t bytes,
                          std::vector<uint8_t>& scratch);

// Placement of a w x h picture in the N x N work area (truncating division).
inline int32_t PictureLeft(int32_t n, int32_t width) { return (n - width) / 2; }
inline int32_t PictureBottom(int32_t n, int32_t height) { return (n - height) / 2; }

// A 24-bit BMP row: three bytes a pixel, padded to a multiple of four. Rendered and view rows
// have this length, so a save can write them as they are.
inline size_t BmpRowBytes(int32_t width) { return size_t(3) * size_t(width) + size_t(width % 4); }
inline size_t RenderStride(int32_t n) { return BmpRowBytes(n); }
inline size_t DeepRowSamples(int32_t n) { return size_t(3) * size_t(n); } // 16-bit B, G, R rows
inline size_t ViewRowBytes(int32_t width) { return BmpRowBytes(width); }
inline size_t ColourBufferBytes(int32_t n) { return size_t(3) * size_t(n) * size_t(n); }
inline size_t DeepBufferBytes(int32_t n) { return sizeof(uint16_t) * DeepRowSamples(n) * size_t(n); }
inline size_t PlaneBytes(int32_t n) { return sizeof(float) * size_t(n) * size_t(n); }

// Zero-filled allocation; null when memory is exhausted.
void* AllocateZeroed(size_t bytes);
void ReleaseRaw(void* buffer);
template <typename T> void ReleaseBuffer(T*& buffer) {
    ReleaseRaw(buffer);
    buffer = nullptr;
}
template <typename T> T* AllocateBuffer(size_t bytes) { return static_cast<T*>(AllocateZeroed(bytes)); }
