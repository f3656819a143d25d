#pragma once
// Arithmetic shared by the view bitmap, the scroll bars and the drag hit test. Positions
// are floors and ceilings of doubles; the view origin can be far outside the picture, so
// every conversion saturates instead of overflowing.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

// The small bias against rounding at pixel edges.
inline constexpr double pixelEdgeBias = 0.001;

// Zoom exponents the zoom commands can reach. From -14 on an 8192 picture is smaller than
// one view pixel, and from 15 on one work-area pixel is larger than any window can be
// (window coordinates stay below 32768); one more step each way is margin.
inline constexpr int minZoomExponent = -16;
inline constexpr int maxZoomExponent = 16;

inline double ZoomFactor(int exponent) { return std::ldexp(1.0, exponent); }

// A whole-valued double as a 64-bit integer, clamped to +-2^62 so that sums of a few such
// values cannot overflow either; NaN (from an infinite zoom factor times 0) counts as 0.
inline int64_t SaturatedIndex(double whole) {
    constexpr double limit = 4611686018427387904.0; // 2^62
    if (std::isnan(whole)) return 0;
    if (whole <= -limit) return -(int64_t(1) << 62);
    if (whole >= limit) return int64_t(1) << 62;
    return int64_t(whole);
}
inline int64_t FloorIndex(double value) { return SaturatedIndex(std::floor(value)); }
inline int64_t CeilIndex(double value) { return SaturatedIndex(std::ceil(value)); }

inline int ClampToInt(int64_t value) {
    return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// First and last view pixel, along one axis, that work-area pixels 0..n-1 cover.
struct ViewSpan {
    int64_t first;
    int64_t last;
};

inline ViewSpan PictureSpan(double viewOrigin, int n, int zoomExponent) {
    const double s = ZoomFactor(zoomExponent);
    const double e = pixelEdgeBias;
    if (zoomExponent == 0) {
        const int64_t first = FloorIndex(e - viewOrigin);
        return {first, first + n - 1};
    }
    const int64_t first = FloorIndex(((0 - viewOrigin) + e) * s);
    if (zoomExponent < 0) return {first, FloorIndex(((n - 1 - viewOrigin) + e) * s)};
    return {first, FloorIndex(((n - viewOrigin) + e) * s) - 1};
}

// The span clipped to view pixels 0..extent-1; false when none of it is in view.
inline bool ClipToView(ViewSpan span, int extent, int& first, int& last) {
    if (span.first > extent - 1 || span.last < 0) return false;
    first = int(std::max<int64_t>(span.first, 0));
    last = int(std::min<int64_t>(span.last, extent - 1));
    return true;
}
