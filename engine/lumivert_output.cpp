// Rendering the composite and writing it to a file or to caller rows.
#include <algorithm>
#include <optional>

#include "engine/lumivert_context.h"
#include "engine/visible_view.h"
#include "core/non_negative_remainder.h"
#include "image/picture_writer.h"
#include "image/render.h"
#include "image/save_region.h"
#include "engine/slider_values.h"

namespace {

constexpr int32_t largestViewSide = 16384;

// The view is looked at for the visible mode only, so the other modes accept null or unset fields.
// The null test comes before the fields are read.
bool ValidMode(lumivert_save_mode mode, const lumivert_view* view) {
    if (mode == LUMIVERT_SAVE_INTERNAL || mode == LUMIVERT_SAVE_TRIMMED) return true;
    return mode == LUMIVERT_SAVE_VISIBLE && view && view->width >= 1 && view->height >= 1 &&
           view->width <= largestViewSide && view->height <= largestViewSide && view->zoom >= -8 && view->zoom <= 8;
}

// The view the mode writes, built into visible; null for the modes without one.
const View* ViewOfMode(const lumivert_context& context, lumivert_save_mode mode, const lumivert_view* view,
                       VisibleView& visible) {
    // The pointer returned points into visible, so the caller has to keep that object alive for as
    // long as it uses the view.
    if (mode != LUMIVERT_SAVE_VISIBLE) return nullptr;
    BuildVisibleView(context.picture, view->width, view->height, view->zoom, view->strict_reduction != 0, visible);
    return &visible.view;
}

std::optional<PictureFormat> FormatOf(const char* path, const char* format) {
    if (!format) return WrittenFormatOf(path);
    return FormatFromName(format);
}

// Region rows (bottom first, B, G, R) into caller rows, top first.
void CopyRows(const SaveRegion& region, uint8_t* pixels, size_t stride, lumivert_layout layout) {
    for (int32_t y = 0; y < region.height; ++y) {
        // The region is stored bottom row first, so caller row 0 of a region 3 rows high comes
        // from stored row 2. Both offsets are computed in size_t, which keeps large pictures from
        // overflowing 32-bit arithmetic.
        const uint8_t* from = region.firstRow + size_t(region.height - 1 - y) * region.stride;
        uint8_t* to = pixels + size_t(y) * stride;
        // Source pixels are always 3 bytes; the target step is 3 or 4 by layout. Bytes between the
        // end of a caller row and its stride are left as they were.
        for (int32_t x = 0; x < region.width; ++x, from += 3) {
            if (layout == LUMIVERT_BGR) {
                to[0] = from[0], to[1] = from[1], to[2] = from[2];
                to += 3;
                continue;
            }
            to[0] = from[2], to[1] = from[1], to[2] = from[0];
            if (layout == LUMIVERT_RGBA) to[3] = 255;
            to += layout == LUMIVERT_RGBA ? 4 : 3;
        }
    }
}

} // namespace

extern "C" {

void lumivert_default_values(lumivert_values* values) {
    if (!values) return;
    *values = lumivert_values{};
    // Listed in slider index order, the same order lumivert_render uses for its own array; the two
    // have to change together, or a value would land in another slider's parameter.
    int32_t* const shown[sliderCount] = {&values->lightness, &values->saturation, &values->hue,
                                         &values->original_level, &values->background_level};
    RenderParams initial = initialRenderParams;
    // The defaults are converted from the engine's initial parameters instead of being written out
    // again, so they follow any change made there.
    for (int i = 0; i < sliderCount; ++i) *shown[i] = ShownValue(i, RenderParamOf(initial, i));
}

// Converts the slider values to render parameters, then composites the whole work area into the
// picture, where the write calls find it.
lumivert_error lumivert_render(lumivert_context* context, const lumivert_values* values) {
    if (!context || !values) return LUMIVERT_ERROR_ARGUMENT;
    if (!context->picture.Loaded()) return LUMIVERT_ERROR_NO_PICTURE;
    return Guarded([&] {
        CallbackReporter reporter(*context, LUMIVERT_STAGE_RENDER);
        if (reporter.Ask()) return LUMIVERT_ERROR_CANCELLED;
        const int32_t shown[sliderCount] = {values->lightness, values->saturation, values->hue,
                                            values->original_level, values->background_level};
        RenderValues render;
        for (int i = 0; i < sliderCount; ++i)
            RenderParamOf(render.params, i) = ClampStored(i, StoredFromShown(i, shown[i]));
        render.additive = values->multiply == 0;
        const int64_t n = context->picture.workSize;
        // The shift is reduced modulo N in 64 bits before it is narrowed: with N 256, -1 becomes
        // 255 and 300 becomes 44, so the result fits an int32_t for any input.
        render.shiftX = int32_t(NonNegativeRemainder(values->shift_x, n));
        render.shiftY = int32_t(NonNegativeRemainder(values->shift_y, n));
        // The flag drops before the composite is overwritten and rises only after a full pass, so
        // a stop or an exception midway leaves no half-finished composite to write.
        context->rendered = false;
        RenderComposite(context->picture, render, reporter);
        if (reporter.StopRequested()) return LUMIVERT_ERROR_CANCELLED;
        context->rendered = true;
        return LUMIVERT_OK;
    });
}

// Arguments and format are settled before the render is asked for, so a bad format name is
// reported even when nothing has been rendered. The output is not touched until the callback has
// let the call go on.
lumivert_error lumivert_write_file(lumivert_context* context, const char* path, const char* format,
                                   int32_t quality, lumivert_save_mode mode, const lumivert_view* view) {
    if (!context || !path || !ValidMode(mode, view) || quality < 0 || quality > highestPictureQuality)
        return LUMIVERT_ERROR_ARGUMENT;
    const std::optional<PictureFormat> chosen = FormatOf(path, format);
    // Empty when a given format name is not known.
    if (!chosen) return LUMIVERT_ERROR_ARGUMENT;
    if (!PlatformWritesFormat(*chosen)) return LUMIVERT_ERROR_FORMAT_NOT_WRITTEN;
    if (!context->rendered) return LUMIVERT_ERROR_NO_PICTURE;
    return Guarded([&] {
        CallbackReporter reporter(*context, LUMIVERT_STAGE_WRITE);
        if (reporter.Ask()) return LUMIVERT_ERROR_CANCELLED;
        // Declared out here because shown points into it and WritePicture reads the view through
        // that pointer.
        VisibleView visible;
        const View* shown = ViewOfMode(*context, mode, view, visible);
        // Once the file is opened the write goes to its end: the callback is not asked again.
        const OutputFormat output{*chosen, quality ? quality : defaultPictureQuality};
        return ErrorOf(WritePicture(path, output, context->picture, shown, mode, SilentReporter()));
    });
}

// Gives the size without building the view: the visible mode takes it straight from the request,
// the trimmed mode from the source size within the work area. lumivert_write_memory checks the
// caller's stride against this result.
lumivert_error lumivert_output_size(const lumivert_context* context, lumivert_save_mode mode,
                                    const lumivert_view* view, int32_t* width, int32_t* height) {
    if (!context || !width || !height || !ValidMode(mode, view)) return LUMIVERT_ERROR_ARGUMENT;
    if (!context->rendered) return LUMIVERT_ERROR_NO_PICTURE;
    const int32_t n = context->picture.workSize;
    if (mode == LUMIVERT_SAVE_VISIBLE) {
        *width = view->width, *height = view->height;
    } else if (mode == LUMIVERT_SAVE_TRIMMED) {
        const TrimmedRegion t = TrimmedSaveRegion(n, context->picture.sourceWidth, context->picture.sourceHeight);
        *width = t.width, *height = t.height;
    } else {
        *width = *height = n;
    }
    return LUMIVERT_OK;
}

lumivert_error lumivert_write_memory(lumivert_context* context, lumivert_save_mode mode, const lumivert_view* view,
                                     uint8_t* pixels, size_t stride, lumivert_layout layout) {
    if (!context || !pixels || !ValidMode(mode, view)) return LUMIVERT_ERROR_ARGUMENT;
    if (layout != LUMIVERT_BGR && layout != LUMIVERT_RGB && layout != LUMIVERT_RGBA) return LUMIVERT_ERROR_ARGUMENT;
    int32_t width = 0, height = 0;
    // LUMIVERT_OK is 0, so the condition holds for errors only.
    if (const lumivert_error sized = lumivert_output_size(context, mode, view, &width, &height)) return sized;
    // Dividing the stride avoids a product that could overflow. For 100 RGB pixels a stride of 299
    // gives 99 and is refused, while 300 gives 100 and passes.
    if (stride / (layout == LUMIVERT_RGBA ? 4 : 3) < size_t(width)) return LUMIVERT_ERROR_BUFFER_TOO_SMALL;
    return Guarded([&] {
        CallbackReporter reporter(*context, LUMIVERT_STAGE_WRITE);
        // Asked before any pixel is copied, so a cancelled call leaves the caller's rows as they
        // were.
        if (reporter.Ask()) return LUMIVERT_ERROR_CANCELLED;
        VisibleView visible;
        SaveRegion region;
        const View* shown = ViewOfMode(*context, mode, view, visible);
        if (const lumivert_error error = ErrorOf(RegionOfMode(context->picture, shown, mode, region))) return error;
        CopyRows(region, pixels, stride, layout);
        return LUMIVERT_OK;
    });
}

} // extern "C"
