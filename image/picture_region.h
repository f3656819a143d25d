#pragma once
// The platform-free half of decoding: which stored pixels land in the work area, and the
// placing of decoded samples there upright, as 8-bit B, G, R over black (and, where asked,
// as 16-bit B, G, R as well).
#include <cstddef>
#include <cstdint>

// Samples as a platform decoder delivers them, one pixel after another.
enum class SampleType { u8, u16, f32 };
struct SampleLayout {
    SampleType type = SampleType::u8;
    int32_t samplesPerPixel = 3;
    int32_t red = 0, green = 1, blue = 2; // grey: all three 0
    int32_t alpha = -1;                   // none
    bool cmyk = false;                    // samples 0..3 are C, M, Y, K; 0 is no ink
};

// EXIF orientation 1..8 (anything else counts as 1): upright sizes.
int32_t UprightWidth(int32_t storedWidth, int32_t storedHeight, int32_t orientation);
int32_t UprightHeight(int32_t storedWidth, int32_t storedHeight, int32_t orientation);

// The stored pixels to decode (top row first, in the file's own orientation) and where each
// lands in the N x N work area.
struct RegionPlan {
    int32_t left = 0, top = 0, width = 0, height = 0; // in the stored picture; may be empty
    // Upright coordinates from stored ones: xu = ax*xs + bx*ys + cx, yu = ay*xs + by*ys + cy.
    int32_t ax = 1, bx = 0, cx = 0, ay = 0, by = 1, cy = 0;
    int32_t n = 0;
    int32_t placeLeft = 0;   // PictureLeft of the upright width
    int32_t placeBottom = 0; // PictureBottom of the upright height
    int32_t uprightHeight = 0;
};

RegionPlan PlanPictureRegion(int32_t storedWidth, int32_t storedHeight, int32_t orientation,
                             int32_t n);

// Where decoded pixels go: N rows of 3N bytes, bottom row first, and where not null N rows of
// 3N 16-bit samples laid out alike.
struct PlacedPixels {
    uint8_t* bytes = nullptr;
    uint16_t* deep = nullptr;
};

// Rows [top, top + rows) of the stored picture, each holding the plan's columns from its
// left, rowBytes apart, placed into destination.
void PlaceStoredRows(const RegionPlan& plan, const SampleLayout& layout, const void* samples,
                     size_t rowBytes, int32_t top, int32_t rows, const PlacedPixels& destination);
