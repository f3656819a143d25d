#include "image/render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <emmintrin.h>

#include "image/computed_span.h"
#include "core/non_negative_remainder.h"
#include "image/plane_release.h"
#include "core/parallel.h"
#include "transform/processor_features.h"

namespace {

// A block of rows read from a file at a time: one read for many rows, and still in the
// second-level cache beside the plane and output rows they meet.
constexpr size_t keptRowsBlockBytes = size_t(192) << 10;

double Clamped(double value, double low, double high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

// w * v as a channel byte: truncated toward zero and clamped. The clamp comes first, in
// double, so NaN, infinities and values beyond the integer range are all well defined.
// Written as a maximum and a minimum, so the loops over it run without branches.
inline uint8_t ChannelByte(double value) {
    const double low = value > 0.0 ? value : 0.0; // NaN too goes to 0
    const double clamped = low < 255.0 ? low : 255.0;
    return uint8_t(int32_t(clamped));
}

// Combines a computed value a with a picture value t under a level, before the final clamp:
// in integers for the bytes, in double for the values of the 16-bit output.
template <typename Number> Number LevelRule(Number a, Number t, int32_t level, bool additive) {
    if (additive) {
        if (level <= 0) return (255 * a - t * level) / 255;
        return (255 * a - (255 - t) * level) / 255;
    }
    if (level <= 0) return ((255 + level) * a - (level * a * t / 255)) / 255;
    const Number divisor = t < 1 ? Number(1) : t;
    return ((a * level / divisor) + (255 - level) * a) / 255;
}

} // namespace

// Within one pass the rule depends only on the two bytes, so every combination is
// worked out once.
class LevelTable {
public:
    LevelTable(int32_t level, bool additive) : level(level), additive(additive) {
        for (int32_t a = 0; a < 256; ++a)
            for (int32_t t = 0; t < 256; ++t) {
                const int32_t combined = LevelRule<int32_t>(a, t, level, additive);
                results[a * 256 + t] = uint8_t(combined < 0 ? 0 : combined > 255 ? 255 : combined);
            }
    }
    uint8_t operator()(uint8_t a, uint8_t t) const { return results[a * 256 + t]; }
    // The rule on values 0..255 in double, unclamped.
    double Rule(double a, double t) const { return LevelRule<double>(a, t, level, additive); }
    // True when every result is the computed byte itself, as at level 0 in the additive mode.
    bool KeepsComputed() const {
        for (int32_t a = 0; a < 256; ++a)
            for (int32_t t = 0; t < 256; ++t)
                if (results[a * 256 + t] != a) return false;
        return true;
    }

private:
    int32_t level;
    bool additive;
    uint8_t results[256 * 256];
};

namespace {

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

// ChannelByte of w * v for two values at once. MAXPD and MINPD are exactly the two
// comparisons (NaN goes to 0), and the values are exact integers or truncated as one.
inline __m128i ChannelBytes(double w, __m128d v) {
    const __m128d low = _mm_max_pd(_mm_mul_pd(_mm_set1_pd(w), v), _mm_setzero_pd());
    return _mm_cvttpd_epi32(_mm_min_pd(low, _mm_set1_pd(255.0)));
}

// The columns of a span whose level table keeps the computed bytes, four at a time and then
// one by one: the picture's bytes are not read.
void ComputedSpan(uint8_t* out, const float* planeRow, int32_t begin, int32_t end, int32_t offset,
                  double gain, const ChannelWeights& w) {
    const __m128d g = _mm_set1_pd(gain);
    int32_t x = begin;
    for (; x + 4 <= end; x += 4) {
        const __m128 plane = _mm_loadu_ps(planeRow + x + offset);
        const __m128d low = _mm_mul_pd(_mm_cvtps_pd(plane), g);
        const __m128d high = _mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(plane, plane)), g);
        const __m128i blue = _mm_unpacklo_epi64(ChannelBytes(w.blue, low), ChannelBytes(w.blue, high));
        const __m128i green = _mm_unpacklo_epi64(ChannelBytes(w.green, low), ChannelBytes(w.green, high));
        const __m128i red = _mm_unpacklo_epi64(ChannelBytes(w.red, low), ChannelBytes(w.red, high));
        // Bytes b0..b3 g0..g3 r0..r3, then woven into b0 g0 r0 b1 ... r3.
        alignas(16) uint8_t channels[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(channels),
                        _mm_packus_epi16(_mm_packs_epi32(blue, green), _mm_packs_epi32(red, red)));
        uint8_t* o = out + 3 * x;
        for (int i = 0; i < 4; ++i) {
            o[3 * i] = channels[i];
            o[3 * i + 1] = channels[4 + i];
            o[3 * i + 2] = channels[8 + i];
        }
    }
    for (; x < end; ++x) {
        const double v = double(planeRow[x + offset]) * gain;
        uint8_t* o = out + 3 * x;
        o[0] = ChannelByte(w.blue * v);
        o[1] = ChannelByte(w.green * v);
        o[2] = ChannelByte(w.red * v);
    }
}

// Output columns [begin, end) of one row, read from source columns begin + offset onward;
// targetRow is not read (and may be null) where the level table keeps the computed bytes.
void ColourSpan(uint8_t* out, const float* planeRow, const uint8_t* targetRow, int32_t begin,
                int32_t end, int32_t offset, double gain, const ChannelWeights& w,
                const LevelTable& level, bool keepsComputed) {
    if (keepsComputed) {
        static const bool avx2 = ProcessorHasAvx2();
        const int32_t x = avx2 ? ComputedSpanAvx2(out, planeRow, begin, end, offset, gain, w) : begin;
        ComputedSpan(out, planeRow, x, end, offset, gain, w);
        return;
    }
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

// value kept within the steps of 8-bit values low..high, low to high + 256/257 (255 alone is
// 65535): the 8-bit arithmetic decides the steps and the double places the value in them, so a
// 16-bit sample divided by 257 truncates to one of them.
inline double WithinSteps(double value, uint8_t lowByte, uint8_t highByte) {
    const double low = lowByte, high = highByte == 255 ? 255.0 : highByte + 256.0 / 257.0;
    return value > low ? (value < high ? value : high) : low; // NaN too goes to low
}
inline double WithinStep(double value, uint8_t byte) { return WithinSteps(value, byte, byte); }

// A channel on the 16-bit route: its 8-bit value and its value 0..255 before the cut.
struct DeepChannel {
    uint8_t byte;
    double value;
};

inline DeepChannel Levelled(const DeepChannel& a, uint8_t t, const LevelTable& level) {
    const uint8_t byte = level(a.byte, t);
    return {byte, WithinStep(level.Rule(a.value, t), byte)};
}

// A 16-bit picture value t / 257 between two 8-bit steps: the rule is monotonic in t, so the
// table's bytes for the steps either side bound it; on a step, that step's byte alone does, so
// a 16-bit picture of 8-bit values gives what the 8-bit picture gives. The byte is the
// value's floor, as a sample's is.
inline DeepChannel Levelled(const DeepChannel& a, uint16_t t, const LevelTable& level) {
    const uint8_t below = uint8_t(t / 257);
    const uint8_t first = level(a.byte, below);
    const uint8_t second = t % 257 == 0 ? first : level(a.byte, uint8_t(below + 1));
    const double value =
        WithinSteps(level.Rule(a.value, t / 257.0), std::min(first, second), std::max(first, second));
    return {uint8_t(value), value};
}

inline uint16_t Sample16(const DeepChannel& c) { return uint16_t(c.value * 257.0); }

// ColourSpan's channels without their 8-bit cut, with the target's bytes or 16-bit samples.
template <typename Target>
void DeepSpan(DeepChannel* out, const float* planeRow, const Target* targetRow, int32_t begin, int32_t end,
              int32_t offset, double gain, const ChannelWeights& w, const LevelTable& level) {
    const double weights[3] = {w.blue, w.green, w.red};
    for (int32_t x = begin; x < end; ++x) {
        const int32_t sx = x + offset;
        const double v = double(planeRow[sx]) * gain;
        const Target* t = targetRow + 3 * sx;
        for (int c = 0; c < 3; ++c) {
            const double d = weights[c] * v;
            const uint8_t byte = ChannelByte(d);
            out[3 * x + c] = Levelled({byte, WithinStep(d, byte)}, t[c], level);
        }
    }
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

CompositeRenderer::CompositeRenderer(const Picture& picture, const RenderValues& values)
    : picture(picture),
      weights(ColourWeights(values.params)),
      gain(Gain(values.params)),
      original(std::make_unique<LevelTable>(values.params.originalLevel, values.additive)),
      originalKept(original->KeepsComputed()),
      background(picture.backgroundPixels
                     ? std::make_unique<LevelTable>(values.params.backgroundLevel, values.additive)
                     : nullptr),
      shiftX(int32_t(NonNegativeRemainder(values.shiftX, picture.workSize))),
      shiftY(int32_t(NonNegativeRemainder(values.shiftY, picture.workSize))) {}

CompositeRenderer::~CompositeRenderer() = default;

int32_t CompositeRenderer::PlaneRowOf(int32_t y) const {
    const int32_t sy = y + shiftY;
    return sy >= picture.workSize ? sy - picture.workSize : sy;
}

// What composite rows y..y + rows - 1 read (within one run of plane rows): their plane and
// target rows (shifted; no target rows without withTarget) and their background rows (null
// without a background), each read into its scratch where kept in a file.
CompositeRenderer::RowSources CompositeRenderer::SourcesOf(int32_t y, std::vector<uint8_t>& targetScratch,
                                                           std::vector<uint8_t>& backgroundScratch, int32_t rows,
                                                           bool withTarget) const {
    const int32_t n = picture.workSize;
    const size_t rowBytes = 3 * size_t(n), bytes = rowBytes * size_t(rows);
    const int32_t sy = PlaneRowOf(y);
    RowSources sources;
    sources.plane = picture.workPlane + size_t(sy) * size_t(n);
    sources.target = withTarget ? PixelBytes(picture.targetPixels, picture.targetRows, size_t(sy) * rowBytes, bytes,
                                             targetScratch)
                                : nullptr;
    sources.background = background ? PixelBytes(picture.backgroundPixels, picture.backgroundRows, size_t(y) * rowBytes,
                                                 bytes, backgroundScratch)
                                    : nullptr;
    return sources;
}

// Columns [begin, end) of the composite row whose sources are row k of block: the coloured
// plane with the target, then the background over it.
void CompositeRenderer::RowColumns(const RowSources& block, int32_t k, int32_t begin, int32_t end, uint8_t* out) const {
    const int32_t n = picture.workSize;
    const size_t rowBytes = 3 * size_t(n);
    const float* plane = block.plane + size_t(k) * size_t(n);
    const uint8_t* target = block.target ? block.target + size_t(k) * rowBytes : nullptr;
    // Columns before the wrap read shiftX onward, the rest from column 0 onward.
    const int32_t wrap = n - shiftX;
    ColourSpan(out, plane, target, begin, std::min(end, wrap), shiftX, gain, weights, *original, originalKept);
    ColourSpan(out, plane, target, std::max(begin, wrap), end, shiftX - n, gain, weights, *original, originalKept);
    if (!block.background) return;
    const uint8_t* back = block.background + size_t(k) * rowBytes;
    for (size_t b = 3 * size_t(begin); b < 3 * size_t(end); ++b) out[b] = (*background)(out[b], back[b]);
}

// Each row in one go. Rows kept in files are read a block at a time, the target not at all
// where the original's table keeps the computed bytes.
void CompositeRenderer::Rows(int32_t firstRow, int32_t rowCount, uint8_t* rows, size_t stride,
                             PlaneRelease* release) const {
    const int32_t n = picture.workSize;
    const int32_t blockRows = int32_t(std::max<size_t>(1, keptRowsBlockBytes / (3 * size_t(n))));
    ParallelFor(rowCount, [&](int begin, int end) {
        std::vector<uint8_t> targetScratch, backgroundScratch;
        for (int32_t i = begin; i < end;) {
            const int32_t y = firstRow + i;
            const int32_t count = std::min({blockRows, end - i, n - PlaneRowOf(y)});
            const RowSources block = SourcesOf(y, targetScratch, backgroundScratch, count, !originalKept);
            for (int32_t k = 0; k < count; ++k, ++i) RowColumns(block, k, 0, n, rows + size_t(i) * stride);
        }
    });
    if (!release) return;
    for (int32_t y = firstRow; y < firstRow + rowCount; ++y) release->RowRendered(PlaneRowOf(y));
}

void CompositeRenderer::RowSpans(int32_t y, const std::vector<ColumnSpan>& spans, uint8_t* row) const {
    std::vector<uint8_t> targetScratch, backgroundScratch;
    const RowSources sources = SourcesOf(y, targetScratch, backgroundScratch, 1, !originalKept);
    for (const ColumnSpan& span : spans) RowColumns(sources, 0, span.begin, span.end, row);
}

void CompositeRenderer::DeepRows(int32_t firstRow, int32_t rowCount, uint16_t* rows, size_t stride) const {
    const int32_t n = picture.workSize;
    const size_t rowBytes = 3 * size_t(n);
    const auto spans = [&](DeepChannel* deep, const RowSources& row, const auto* target) {
        DeepSpan(deep, row.plane, target, 0, n - shiftX, shiftX, gain, weights, *original);
        DeepSpan(deep, row.plane, target, n - shiftX, n, shiftX - n, gain, weights, *original);
    };
    ParallelFor(rowCount, [&](int begin, int end) {
        std::vector<uint8_t> targetScratch, backgroundScratch;
        std::vector<DeepChannel> deep(rowBytes);
        for (int32_t i = begin; i < end; ++i) {
            const int32_t y = firstRow + i;
            const RowSources row = SourcesOf(y, targetScratch, backgroundScratch);
            if (picture.targetDeep)
                spans(deep.data(), row, picture.targetDeep + size_t(PlaneRowOf(y)) * rowBytes);
            else
                spans(deep.data(), row, row.target);
            const uint16_t* backgroundDeep =
                row.background && picture.backgroundDeep ? picture.backgroundDeep + size_t(y) * rowBytes : nullptr;
            uint16_t* out = rows + size_t(i) * stride;
            for (size_t b = 0; b < rowBytes; ++b) {
                const DeepChannel c = backgroundDeep  ? Levelled(deep[b], backgroundDeep[b], *background)
                                      : row.background ? Levelled(deep[b], row.background[b], *background)
                                                       : deep[b];
                out[b] = Sample16(c);
            }
        }
    });
}

bool RenderDeepComposite(const Picture& picture, const RenderValues& values, ProgressReporter& reporter,
                         std::vector<uint16_t>& rows) {
    if (!picture.Loaded()) return false;
    const AnnouncedStep step(reporter, {ProgressText::rendering});
    const int32_t n = picture.workSize;
    rows.assign(DeepRowSamples(n) * size_t(n), 0);
    CompositeRenderer(picture, values).DeepRows(0, n, rows.data(), DeepRowSamples(n));
    return true;
}

bool RenderComposite(Picture& picture, const RenderValues& values, ProgressReporter& reporter,
                     PlaneAfterRender plane) {
    if (!picture.Loaded()) return false;
    const AnnouncedStep step(reporter, {ProgressText::rendering});
    const int32_t n = picture.workSize;
    const size_t stride = RenderStride(n);
    const CompositeRenderer renderer(picture, values);
    if (plane == PlaneAfterRender::kept) {
        renderer.Rows(0, n, picture.renderedPixels, stride);
        return true;
    }
    // A block at a time, so the rendered rows take the pages the plane gives back.
    PlaneRelease release(picture.workPlane, n);
    constexpr int32_t blockRows = 128;
    for (int32_t first = 0; first < n; first += blockRows)
        renderer.Rows(first, std::min(blockRows, n - first), picture.renderedPixels + size_t(first) * stride,
                      stride, &release);
    picture.ReleasePlane();
    return true;
}
