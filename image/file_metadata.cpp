/*
 * Sends the file to the reader for its format and puts the stream position back afterwards, so the
 * caller's own reading is undisturbed. A format with no reader here gives empty metadata.
 */
#include "image/file_metadata.h"

#include "image/jpeg_metadata.h"
#include "image/png_metadata.h"
#include "image/tiff_directory.h"

namespace {

PictureMetadata MetadataOf(std::FILE* file, const std::string& formatName) {
    if (formatName == "JPEG") return JpegMetadata(file);
    if (formatName == "PNG") return PngMetadata(file);
    if (formatName == "TIFF") return TiffMetadata(file);
    return {};
}

} // namespace

PictureMetadata FileMetadata(std::FILE* file, const std::string& formatName) {
    const long position = std::ftell(file);
    PictureMetadata metadata = MetadataOf(file, formatName);
    std::fseek(file, position, SEEK_SET);
    return metadata;
}
