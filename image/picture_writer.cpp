/*
 * Writes a composite to a file by format. WritePicture sends BMP straight to WriteBmp; for other
 * formats it picks the region of the save mode and passes it to WriteRegion, which checks the
 * size, fills in the encoding options and lets EncodeRows choose the writer. WriteDeepComposite
 * renders 16-bit rows first, then joins the same path. A Result from WriteRegion has already been
 * reported, so its callers return it as it is.
 */
#include "image/picture_writer.h"

#include "image/bmp_writer.h"
#include "image/encode_budget.h"
#include "image/picture_file.h"
#include "image/png_writer.h"
#include "image/render.h"
#include "image/save_region.h"
#include "image/tiff_writer.h"

Result EncodeRows(const char* path, const SaveRegion& rows, const PictureOutput& output) {
    switch (output.format) {
    case PictureFormat::png: return WritePng(path, rows, output);
    case PictureFormat::tiff: return WriteTiff(path, rows, output);
    default: return EncodePicture(path, rows, output);
    }
}

#include <new>
#include <optional>
#include <vector>

PictureFormat WrittenFormatOf(const std::string& path) {
    const std::optional<PictureFormat> named = FormatFromExtension(path);
    return named && PlatformWritesFormat(*named) ? *named : PictureFormat::bmp;
}

bool FormatHoldsDepth(PictureFormat format, int32_t bitsPerChannel) {
    return bitsPerChannel == 8 || (bitsPerChannel == 16 && (format == PictureFormat::png || format == PictureFormat::tiff));
}

Result WritePicture(const char* path, const OutputFormat& output, const Picture& picture,
                    const View* view, int32_t mode, ProgressReporter& reporter) {
    if (output.format == PictureFormat::bmp) return WriteBmp(path, picture, view, mode, reporter);
    SaveRegion region;
    if (Result chosen = RegionOfMode(picture, view, mode, region); !chosen) {
        // RegionOfMode is not given the path, so it is added before the failure is reported.
        chosen.path = path;
        return Failed(reporter, chosen);
    }
    return WriteRegion(path, output, picture, region, reporter);
}

Result WriteRegion(const char* path, const OutputFormat& output, const Picture& picture,
                        const SaveRegion& region, ProgressReporter& reporter) {
    // Checked ahead of the encoding, so a region over the budget is refused before a writer is
    // called.
    if (OverEncodeBudget(output.format, output.lossless, region.width, region.height))
        return Failed(reporter, Result(WriteError::tooLargeForFormat, path,
                                       FormatNameNumber(FormatDisplayName(output.format))));
    PictureOutput encoding;
    encoding.format = output.format;
    encoding.quality = output.quality;
    encoding.lossless = output.lossless;
    encoding.dpiX = picture.targetDpiX;
    encoding.dpiY = picture.targetDpiY;
    encoding.iccProfile = picture.targetIccProfile;
    // Stripping works by not copying the metadata; the writer is passed no flag for it.
    if (!output.stripMetadata) encoding.metadata = picture.targetMetadata;
    if (Result written = EncodeRows(path, region, encoding); !written) return Failed(reporter, written);
    return {};
}

Result WriteDeepComposite(const char* path, const OutputFormat& output, const Picture& picture,
                          const RenderValues& values, int32_t mode, ProgressReporter& reporter) {
    // Refused before the render, whose work would be wasted.
    if (mode == saveVisible) return Failed(reporter, Result(WriteError::noView, path));
    try {
        // Lives until the function returns, so the samples outlast the WriteRegion call that
        // writes the region chosen from them.
        std::vector<uint16_t> rows;
        SaveRegion region;
        if (!RenderDeepComposite(picture, values, reporter, rows))
            return Failed(reporter, Result(WriteError::nothingToWrite, path));
        if (Result chosen = DeepRegionOfMode(picture, rows, mode, region); !chosen) {
            chosen.path = path;
            return Failed(reporter, chosen);
        }
        return WriteRegion(path, output, picture, region, reporter);
    } catch (const std::bad_alloc&) {
        // Memory running out in the render, the region choice or the write becomes a reported
        // Result here instead of an exception for the caller.
        return Failed(reporter, Result(MemoryError::exhausted, path));
    }
}
