#include "image/render.h"

#include <cmath>
#include <cstdint>

#include "image/non_negative_remainder.h"
#include "transform/parallel.h"

namespace {

constexpr const char* renderingText = "表示用バッファをレンダリングしています。";

struct ChannelWeights {
    double blue;
    double green;
    double red;
};

double Clamped(double value, double low, double high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

// w * v as a channel byte: truncated toward zero and clamped. The clamp comes first, in
// double, so NaN, infinities and values beyond the integer range are all well defined.
inline uint8_t ChannelByte(double value) {
    if (!(value > 0.0)) return 0;
    if (value >= 255.0) return 255;
    return uint8_t(int32_t(value));
}

// Combines a computed byte a with a picture byte t under a level, before the final clamp.
int32_t LevelRule(int32_t a, int32_t t, int32_t level, bool additive) {
    if (additive) {
        if (level <= 0) return (255 * a - t * level) / 255;
        return (255 * a - (255 - t) * level) / 255;
    }
    if (level <= 0) return ((255 + level) * a - (level * a * t / 255)) / 255;
    const int32_t divisor = t == 0 ? 1 : t;
    return ((a * level / divisor) + (255 - level) * a) / 255;
}

// Within one pass the rule depends only on the two bytes, so every combination is
// worked out once.
class LevelTable {
public:
    LevelTable(int32_t level, bool additive) {
        for (int32_t a = 0; a < 256; ++a)
            for (int32_t t = 0; t < 256; ++t) {
                const int32_t combined = LevelRule(a, t, level, additive);
                results[a * 256 + t] = uint8_t(combined < 0 ? 0 : combined > 255 ? 255 : combined);
            }
    }
    uint8_t operator()(uint8_t a, uint8_t t) const { return results[a * 256 + t]; }

private:
    uint8_t results[256 * 256];
};

ChannelWeights ColourWeights(const RenderParams& params) {
    const double s = Clamped(params.saturation / 999.0, 0.0, 1.0);
    const double h = Clamped((1.0 - params.hue / 600.0) * 6.0, 0.0, 6.0);
    double r, g, b;
    HueToRgb(h, r, g, b);
    return {((1.0 - s) * b) + s, ((1.0 - s) * g) + s, ((1.0 - s) * r) + s};
}

double Gain(const RenderParams& params) {
    const double e = (1.0 - params.lightness / 999.0) * 16.0 - 8.0;
    return std::pow(2.0, e) * 255.0;
}

// Output columns [begin, end) of one row, read from source columns begin + offset onward.
void ColourSpan(uint8_t* out, const float* planeRow, const uint8_t* targetRow, int32_t begin,
                int32_t end, int32_t offset, double gain, const ChannelWeights& w,
                const LevelTable& level) {
    for (int32_t x = begin; x < end; ++x) {
        const int32_t sx = x + offset;
        const double v = double(planeRow[sx]) * gain;
        const uint8_t* t = targetRow + 3 * sx;
        uint8_t* o = out + 3 * x;
        o[0] = level(ChannelByte(w.blue * v), t[0]);
        o[1] = level(ChannelByte(w.green * v), t[1]);
        o[2] = level(ChannelByte(w.red * v), t[2]);
    }
}

void ColourAndTargetPass(const Picture& picture, const RenderValues& values, double gain,
                         const ChannelWeights& w, const LevelTable& level) {
    const int32_t n = picture.workSize;
    const size_t stride = RenderStride(n);
    const int32_t shiftX = int32_t(NonNegativeRemainder(values.shiftX, n));
    const int32_t shiftY = int32_t(NonNegativeRemainder(values.shiftY, n));
    ParallelFor(n, [&](int begin, int end) {
        for (int32_t y = begin; y < end; ++y) {
            int32_t sy = y + shiftY;
            if (sy >= n) sy -= n;
            const float* planeRow = picture.workPlane + size_t(sy) * size_t(n);
            const uint8_t* targetRow = picture.targetPixels + size_t(sy) * 3 * size_t(n);
            uint8_t* out = picture.renderedPixels + size_t(y) * stride;
            // Columns before the wrap read shiftX onward, the rest from column 0 onward.
            ColourSpan(out, planeRow, targetRow, 0, n - shiftX, shiftX, gain, w, level);
            ColourSpan(out, planeRow, targetRow, n - shiftX, n, shiftX - n, gain, w, level);
        }
    });
}

void BackgroundPass(const Picture& picture, const LevelTable& level) {
    const int32_t n = picture.workSize;
    const size_t stride = RenderStride(n);
    const size_t rowBytes = 3 * size_t(n);
    ParallelFor(n, [&](int begin, int end) {
        for (int32_t y = begin; y < end; ++y) {
            uint8_t* out = picture.renderedPixels + size_t(y) * stride;
            const uint8_t* background = picture.backgroundPixels + size_t(y) * rowBytes;
            for (size_t i = 0; i < rowBytes; ++i) out[i] = level(out[i], background[i]);
        }
    });
}

} // namespace

bool HueToRgb(double h, double& r, double& g, double& b) {
    if (h >= 0.0 && h < 1.0) {
        r = h, g = 0.0, b = 1.0;
    } else if (h >= 1.0 && h < 2.0) {
        r = 1.0, g = 0.0, b = 1.0 - (h - 1.0);
    } else if (h >= 2.0 && h < 3.0) {
        r = 1.0, g = h - 2.0, b = 0.0;
    } else if (h >= 3.0 && h < 4.0) {
        r = 1.0 - (h - 3.0), g = 1.0, b = 0.0;
    } else if (h >= 4.0 && h < 5.0) {
        r = 0.0, g = 1.0, b = h - 4.0;
    } else if (h >= 5.0 && h <= 6.0) {
        r = 0.0, g = 1.0 - (h - 5.0), b = 1.0;
    } else {
        r = g = b = 0.0;
        return false;
    }
    return true;
}

bool RenderComposite(Picture& picture, const RenderValues& values, ProgressReporter& reporter) {
    if (!picture.Loaded()) return false;
    const RenderParams& params = values.params;
    const ChannelWeights weights = ColourWeights(params);
    const double gain = Gain(params);

    const AnnouncedStep step(reporter, renderingText);
    ColourAndTargetPass(picture, values, gain, weights, LevelTable(params.originalLevel, values.additive));
    if (picture.backgroundPixels)
        BackgroundPass(picture, LevelTable(params.backgroundLevel, values.additive));
    return true;
}
