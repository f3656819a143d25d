/*
 * Writes an encoded JPEG as a rebuilt head followed by the rest of the encoder's own bytes.
 */
#include "image/jpeg_output.h"

#include "image/exif_upright.h"
#include "image/jpeg_segments.h"

bool WriteJpegStream(std::FILE* file, const uint8_t* stream, size_t size, const PictureOutput& output,
                     uint32_t width, uint32_t height) {
    // A copy, because output is const and the EXIF is rewritten for the upright picture before it
    // is spliced in.
    PictureMetadata metadata = output.metadata;
    if (!metadata.exif.empty()) metadata.exif = UprightExif(std::move(metadata.exif), width, height);
    const JpegSplice splice = SpliceMetadata(stream, size, metadata, output.iccProfile, output.dpiX, output.dpiY);
    const size_t rest = size - splice.restOffset;
    return std::fwrite(splice.head.data(), 1, splice.head.size(), file) == splice.head.size() &&
           std::fwrite(stream + splice.restOffset, 1, rest, file) == rest;
}
