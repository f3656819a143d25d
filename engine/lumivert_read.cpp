// Bringing a picture or a background into a context, from a file or from caller rows.
#include <algorithm>

#include "engine/lumivert_context.h"
#include "image/brightness.h"
#include "image/loading.h"
#include "image/picture_region.h"

namespace {

// The stride test divides rather than multiplying width by the pixel size, so a huge width cannot
// overflow it. An RGBA row of 100 pixels needs 400 bytes: 399 / 4 gives 99 and is refused. Width
// is at least 1 by then, so its cast to size_t keeps its value.
bool ValidRows(const uint8_t* pixels, int32_t width, int32_t height, size_t stride, lumivert_layout layout) {
    if (!pixels || width < 1 || height < 1) return false;
    if (layout != LUMIVERT_BGR && layout != LUMIVERT_RGB && layout != LUMIVERT_RGBA) return false;
    const size_t pixelBytes = layout == LUMIVERT_RGBA ? 4 : 3;
    return stride / pixelBytes >= size_t(width);
}

// After the sample count come the places of red, green and blue in a pixel, then that of alpha, or
// -1 for none. BGR leaves the switch for the last return, so each path gives a result.
SampleLayout SamplesOf(lumivert_layout layout) {
    switch (layout) {
    case LUMIVERT_RGB: return SampleLayout{SampleType::u8, 3, 0, 1, 2, -1, false};
    case LUMIVERT_RGBA: return SampleLayout{SampleType::u8, 4, 0, 1, 2, 3, false};
    case LUMIVERT_BGR: break;
    }
    return SampleLayout{SampleType::u8, 3, 2, 1, 0, -1, false};
}

// The caller's rows, top first, centred into destination (an N x N buffer, zero-filled).
void PlaceRows(const uint8_t* pixels, int32_t width, int32_t height, size_t stride, lumivert_layout layout,
               int32_t n, uint8_t* destination) {
    const RegionPlan plan = PlanPictureRegion(width, height, 1, n);
    if (plan.width <= 0 || plan.height <= 0) return;
    const SampleLayout samples = SamplesOf(layout);
    // The plan's left and top count source pixels and rows. Samples are one byte, so
    // samplesPerPixel is also a pixel's size in bytes: left 10 and top 2 with RGB rows of 900
    // bytes start at 2 * 900 + 10 * 3 = 1830.
    const uint8_t* first = pixels + size_t(plan.top) * stride + size_t(plan.left) * size_t(samples.samplesPerPixel);
    PlaceStoredRows(plan, samples, first, stride, plan.top, plan.height, {destination, nullptr});
}

// The target read by read into a fresh picture, then its brightness; the context keeps the
// picture only when every step succeeded.
template <class Read> lumivert_error ReadTargetBy(lumivert_context& context, Read read) {
    // The old picture goes before anything can fail, so a cancelled or failed read leaves the
    // context with none rather than with the previous one.
    context.picture.ReleaseAll();
    context.rendered = false;
    CallbackReporter reporter(context, LUMIVERT_STAGE_READ);
    if (reporter.Ask()) return LUMIVERT_ERROR_CANCELLED;
    Picture picture;
    // A failure from read is returned ahead of a pending stop; ReadBackgroundBy ranks them the
    // other way round.
    if (const Result result = read(picture, reporter); !result) return ErrorOf(result);
    if (reporter.StopRequested()) return LUMIVERT_ERROR_CANCELLED;
    BuildBrightnessPlane(picture, reporter);
    // A stop during the brightness pass is seen through the reporter, so it is asked again before
    // the picture moves into the context.
    if (reporter.StopRequested()) return LUMIVERT_ERROR_CANCELLED;
    context.picture = std::move(picture);
    return LUMIVERT_OK;
}

// Unlike a new target, the background is written straight into the loaded picture, so a stop or
// failure after read has to release its pixels while the target stays. With no picture loaded it
// returns before touching rendered.
template <class Read> lumivert_error ReadBackgroundBy(lumivert_context& context, Read read) {
    if (!context.picture.Loaded()) return LUMIVERT_ERROR_NO_PICTURE;
    context.rendered = false;
    CallbackReporter reporter(context, LUMIVERT_STAGE_READ);
    if (reporter.Ask()) return LUMIVERT_ERROR_CANCELLED;
    const Result result = read(reporter);
    const bool stopped = reporter.StopRequested();
    if (stopped || !result) ReleaseBuffer(context.picture.backgroundPixels);
    return stopped ? LUMIVERT_ERROR_CANCELLED : ErrorOf(result);
}

PictureHeader HeaderOfRows(int32_t width, int32_t height) {
    PictureHeader header;
    header.width = width;
    header.height = height;
    return header;
}

} // namespace

extern "C" {

lumivert_error lumivert_read_file(lumivert_context* context, const char* path) {
    if (!context || !path) return LUMIVERT_ERROR_ARGUMENT;
    return Guarded([&] {
        return ReadTargetBy(*context, [&](Picture& picture, ProgressReporter& reporter) {
            if (Result read = ReadTarget(path, context->workSize, picture, reporter); !read) return read;
            // Runs only once the read has succeeded; a failure here drops the new picture just as
            // a failed read does.
            return FileStillWhole(picture.targetFileBytes, path, reporter);
        });
    });
}

lumivert_error lumivert_read_memory(lumivert_context* context, const uint8_t* pixels, int32_t width,
                                    int32_t height, size_t stride, lumivert_layout layout) {
    if (!context || !ValidRows(pixels, width, height, stride, layout)) return LUMIVERT_ERROR_ARGUMENT;
    return Guarded([&] {
        return ReadTargetBy(*context, [&](Picture& picture, ProgressReporter& reporter) {
            // A work size set in the context wins; 0 lets the longer side decide, so 1200 x 800
            // asks ChooseWorkSize for 1200.
            const int32_t n = context->workSize ? context->workSize : ChooseWorkSize(std::max(width, height));
            if (Result prepared = PrepareTarget(picture, HeaderOfRows(width, height), n, {}, reporter); !prepared)
                return prepared;
            PlaceRows(pixels, width, height, stride, layout, n, picture.targetPixels);
            return Result();
        });
    });
}

lumivert_error lumivert_read_background_file(lumivert_context* context, const char* path) {
    if (!context || !path) return LUMIVERT_ERROR_ARGUMENT;
    return Guarded([&] {
        return ReadBackgroundBy(*context, [&](ProgressReporter& reporter) {
            if (Result read = ReadBackground(path, context->picture, reporter); !read) return read;
            return FileStillWhole(context->picture.backgroundFileBytes, path, reporter);
        });
    });
}

lumivert_error lumivert_read_background_memory(lumivert_context* context, const uint8_t* pixels, int32_t width,
                                               int32_t height, size_t stride, lumivert_layout layout) {
    if (!context || !ValidRows(pixels, width, height, stride, layout)) return LUMIVERT_ERROR_ARGUMENT;
    return Guarded([&] {
        return ReadBackgroundBy(*context, [&](ProgressReporter& reporter) {
            Picture& picture = context->picture;
            if (Result prepared = PrepareBackground(picture, {}, reporter); !prepared) return prepared;
            // The work size is that of the loaded picture, so the background lands on the same N x
            // N grid as the target.
            PlaceRows(pixels, width, height, stride, layout, picture.workSize, picture.backgroundPixels);
            return Result();
        });
    });
}

} // extern "C"
