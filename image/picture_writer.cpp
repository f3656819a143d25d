#include "image/picture_writer.h"

#include "image/bmp_writer.h"
#include "image/picture_file.h"
#include "image/save_region.h"

#include <optional>

PictureFormat WrittenFormatOf(const std::string& path) {
    const std::optional<PictureFormat> named = FormatFromExtension(path);
    return named && PlatformWritesFormat(*named) ? *named : PictureFormat::bmp;
}

Result WritePicture(const char* path, const OutputFormat& output, const Picture& picture,
                    const View* view, int32_t mode, ProgressReporter& reporter) {
    if (output.format == PictureFormat::bmp) return WriteBmp(path, picture, view, mode, reporter);
    SaveRegion region;
    if (Result chosen = RegionOfMode(picture, view, mode, region); !chosen) {
        chosen.path = path;
        return Failed(reporter, chosen);
    }
    PictureOutput encoding;
    encoding.format = output.format;
    encoding.quality = output.quality;
    encoding.lossless = output.lossless;
    encoding.dpiX = picture.targetDpiX;
    encoding.dpiY = picture.targetDpiY;
    encoding.iccProfile = picture.targetIccProfile;
    if (!output.stripMetadata) encoding.metadata = picture.targetMetadata;
    if (Result written = EncodePicture(path, region, encoding); !written) return Failed(reporter, written);
    return {};
}
