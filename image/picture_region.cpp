/*
 * Works out which stored pixels land in the work area and writes them there upright.
 * PlanPictureRegion turns size and orientation into a signed-permutation map, clips the upright
 * picture to N x N and maps the clipped corners back to a stored rectangle. PlaceStoredRows then
 * takes decoded rows of that rectangle, picks the template for their sample type and writes each
 * pixel as B, G, R at the offset the map gives. The plan is all that links the two steps.
 */
#include "image/picture_region.h"

#include <algorithm>

#include "image/picture.h"

namespace {

bool Turned(int32_t orientation) { return orientation >= 5 && orientation <= 8; }

// Upright from stored coordinates for each orientation; the matrix is a signed permutation.
RegionPlan OrientationMap(int32_t w, int32_t h, int32_t orientation) {
    // The defaults are the identity, so orientation 1 and unknown values need no case. Orientation
    // 6 of a 4 x 3 picture has cx = 2, so stored (0, 0) goes to upright (2, 0), the top right
    // corner.
    RegionPlan p;
    switch (orientation) {
    case 2: p.ax = -1; p.cx = w - 1; break;
    case 3: p.ax = -1; p.cx = w - 1; p.by = -1; p.cy = h - 1; break;
    case 4: p.by = -1; p.cy = h - 1; break;
    case 5: p.ax = 0; p.bx = 1; p.ay = 1; p.by = 0; break;
    case 6: p.ax = 0; p.bx = -1; p.cx = h - 1; p.ay = 1; p.by = 0; break;
    case 7: p.ax = 0; p.bx = -1; p.cx = h - 1; p.ay = -1; p.by = 0; p.cy = w - 1; break;
    case 8: p.ax = 0; p.bx = 1; p.ay = -1; p.by = 0; p.cy = w - 1; break;
    default: break;
    }
    return p;
}

// Stored coordinates of an upright point: the inverse of a signed permutation is its transpose.
void StoredPoint(const RegionPlan& p, int32_t xu, int32_t yu, int32_t& xs, int32_t& ys) {
    xs = p.ax * (xu - p.cx) + p.ay * (yu - p.cy);
    ys = p.bx * (xu - p.cx) + p.by * (yu - p.cy);
}

double Unit(uint8_t v) { return v / 255.0; }
double Unit(uint16_t v) { return v / 65535.0; }
// Clamped to 0..1; NaN counts as 0.
double Unit(float v) { return v > 0.0f ? (v < 1.0f ? double(v) : 1.0) : 0.0; }

// The two depths a sample is placed at: the bytes every route reads, and the 16-bit samples
// kept for 16-bit output. Each gives a sample's level on its own scale.
struct Bytes {
    using Sample = uint8_t;
    static constexpr double top = 255.0;
    static double Level(uint8_t v) { return double(v); }
    static double Level(uint16_t v) { return v * 255.0 / 65535.0; }
    static double Level(float v) { return Unit(v) * 255.0; }
};
struct Deep {
    using Sample = uint16_t;
    static constexpr double top = 65535.0;
    // 257 takes 255 to 65535 exactly, so full 8-bit white stays full.
    static double Level(uint8_t v) { return v * 257.0; }
    static double Level(uint16_t v) { return double(v); }
    static double Level(float v) { return Unit(v) * 65535.0; }
};

// Truncating after adding 0.5 rounds to nearest because levels are never negative; at the top,
// 255.5 or 65535.5 still truncates to a value the sample type holds.
template <typename Depth> typename Depth::Sample Rounded(double level) {
    return typename Depth::Sample(level + 0.5);
}

template <typename Depth, typename T>
void PlacePixel(const T* s, const SampleLayout& layout, typename Depth::Sample* out) {
    const double cover = layout.alpha >= 0 ? Unit(s[layout.alpha]) : 1.0;
    if (layout.cmyk) {
        // Ink takes light from white: blue is what yellow and black leave, green magenta and
        // black, red cyan and black. In bytes, C 0, M 255, Y 255, K 0 becomes B 0, G 0, R 255.
        const double paper = (1.0 - Unit(s[3])) * Depth::top * cover;
        out[0] = Rounded<Depth>((1.0 - Unit(s[2])) * paper);
        out[1] = Rounded<Depth>((1.0 - Unit(s[1])) * paper);
        out[2] = Rounded<Depth>((1.0 - Unit(s[0])) * paper);
        return;
    }
    if (layout.alpha < 0) {
        out[0] = Rounded<Depth>(Depth::Level(s[layout.blue]));
        out[1] = Rounded<Depth>(Depth::Level(s[layout.green]));
        out[2] = Rounded<Depth>(Depth::Level(s[layout.red]));
        return;
    }
    // Scaling by cover is the blend over black, whose own share is zero: 200 at alpha 128 of 255
    // gives 100.
    out[0] = Rounded<Depth>(Depth::Level(s[layout.blue]) * cover);
    out[1] = Rounded<Depth>(Depth::Level(s[layout.green]) * cover);
    out[2] = Rounded<Depth>(Depth::Level(s[layout.red]) * cover);
}

template <typename T>
void PlaceRows(const RegionPlan& p, const SampleLayout& layout, const uint8_t* samples, size_t rowBytes,
               int32_t top, int32_t rows, const PlacedPixels& destination) {
    // A stored pixel's place moves by a fixed step from one column to the next.
    const ptrdiff_t rowStep = 3 * ptrdiff_t(p.n);
    // Destination rows run bottom first, so one step down the upright picture goes back a row:
    // orientation 1 steps by +3, orientation 6 by -3N.
    const ptrdiff_t columnStep = 3 * ptrdiff_t(p.ax) - rowStep * p.ay;
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t ys = top + r;
        const int32_t xu = p.ax * p.left + p.bx * ys + p.cx;
        const int32_t yu = p.ay * p.left + p.by * ys + p.cy;
        ptrdiff_t at = rowStep * (p.uprightHeight - 1 - yu + p.placeBottom) + 3 * ptrdiff_t(xu + p.placeLeft);
        const T* s = reinterpret_cast<const T*>(samples + rowBytes * size_t(r));
        for (int32_t x = 0; x < p.width; ++x, at += columnStep, s += layout.samplesPerPixel) {
            PlacePixel<Bytes>(s, layout, destination.bytes + at);
            if (destination.deep) PlacePixel<Deep>(s, layout, destination.deep + at);
        }
    }
}

} // namespace

int32_t UprightWidth(int32_t storedWidth, int32_t storedHeight, int32_t orientation) {
    return Turned(orientation) ? storedHeight : storedWidth;
}

int32_t UprightHeight(int32_t storedWidth, int32_t storedHeight, int32_t orientation) {
    return Turned(orientation) ? storedWidth : storedHeight;
}

RegionPlan PlanPictureRegion(int32_t storedWidth, int32_t storedHeight, int32_t orientation,
                             int32_t n) {
    RegionPlan p = OrientationMap(storedWidth, storedHeight, orientation);
    const int32_t width = UprightWidth(storedWidth, storedHeight, orientation);
    const int32_t height = UprightHeight(storedWidth, storedHeight, orientation);
    p.n = n;
    p.uprightHeight = height;
    p.placeLeft = PictureLeft(n, width);
    p.placeBottom = PictureBottom(n, height);

    // Upright columns and top-down rows that land in the work area.
    const int32_t x0 = std::max(0, -p.placeLeft), x1 = std::min(width, n - p.placeLeft);
    // With n 4, height 9 and placeBottom -2, rows 2 to 5 from the bottom stay, which are top-down
    // rows 3 to 6.
    const int32_t lowest = std::max(0, -p.placeBottom);
    const int32_t highest = std::min(height, n - p.placeBottom); // bottom-first, exclusive
    const int32_t y0 = height - highest, y1 = height - lowest;
    // The rectangle stays 0 x 0, so PlaceRows finds no columns to write.
    if (x0 >= x1 || y0 >= y1) return p;

    // The map sends opposite corners to opposite corners, though in either order, so the minimum
    // and maximum of two points give the whole rectangle.
    int32_t xa, ya, xb, yb;
    StoredPoint(p, x0, y0, xa, ya);
    StoredPoint(p, x1 - 1, y1 - 1, xb, yb);
    p.left = std::min(xa, xb);
    p.top = std::min(ya, yb);
    p.width = std::max(xa, xb) - p.left + 1;
    p.height = std::max(ya, yb) - p.top + 1;
    return p;
}

// Nothing is clipped here: rows outside the plan's top and height could be written beyond
// destination's buffers.
void PlaceStoredRows(const RegionPlan& plan, const SampleLayout& layout, const void* samples,
                     size_t rowBytes, int32_t top, int32_t rows, const PlacedPixels& destination) {
    const auto* bytes = static_cast<const uint8_t*>(samples);
    switch (layout.type) {
    case SampleType::u8: PlaceRows<uint8_t>(plan, layout, bytes, rowBytes, top, rows, destination); break;
    case SampleType::u16: PlaceRows<uint16_t>(plan, layout, bytes, rowBytes, top, rows, destination); break;
    case SampleType::f32: PlaceRows<float>(plan, layout, bytes, rowBytes, top, rows, destination); break;
    }
}
