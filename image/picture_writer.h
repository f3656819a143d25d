#pragma once
// Writing the composite in a chosen format: BMP, PNG and TIFF by the program's own writers,
// every other format by the platform's encoder; upright, with the target's resolution, colour
// profile and metadata.
#include <cstdint>
#include <string>

#include "core/progress_reporter.h"
#include "image/picture.h"
#include "image/picture_file.h"
#include "image/picture_format.h"
#include "image/render_values.h"
#include "image/save_region.h"
#include "image/view.h"

struct OutputFormat {
    PictureFormat format = PictureFormat::bmp;
    int32_t quality = defaultPictureQuality; // lossy formats
    bool stripMetadata = false; // EXIF, XMP and IPTC; the colour profile stays
    bool lossless = false;      // WebP and JPEG XL: every pixel kept
    int32_t bitsPerChannel = 8; // 16: PNG and TIFF only
};

// Whether format is written at bitsPerChannel (8 or 16) bits a channel.
bool FormatHoldsDepth(PictureFormat format, int32_t bitsPerChannel);

// The format a name is written in when none is asked for: its extension's where this build
// writes it, else BMP.
PictureFormat WrittenFormatOf(const std::string& path);

// The rows in output's format (never BMP): PNG and TIFF by the program's own writers, so every
// platform writes the same bytes, the other formats by the platform's encoder.
Result EncodeRows(const char* path, const SaveRegion& rows, const PictureOutput& output);

// The region of the save mode (as WriteBmp takes it) to path; every failure is reported.
Result WritePicture(const char* path, const OutputFormat& output, const Picture& picture,
                    const View* view, int32_t mode, ProgressReporter& reporter);

// The rows of region to path in output's format (never BMP; at 16 bits, one that holds them),
// with the picture's resolution, profile and metadata; every failure is reported.
Result WriteRegion(const char* path, const OutputFormat& output, const Picture& picture,
                        const SaveRegion& region, ProgressReporter& reporter);

// The 16-bit composite of values (RenderDeepComposite) in the internal or trimmed mode to path,
// in a format that holds 16 bits; the visible mode (WriteDeepPicture's) fails with noView.
// Every failure is reported, memory running out as MemoryError::exhausted.
Result WriteDeepComposite(const char* path, const OutputFormat& output, const Picture& picture,
                          const RenderValues& values, int32_t mode, ProgressReporter& reporter);
