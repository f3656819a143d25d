#pragma once
// Pictures of every format the platform's imaging layer reads and writes (libvips on Linux,
// WIC on Windows). BMP files keep the program's own reader and writer; see picture_route.h.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/input_file.h"
#include "core/results.h"
#include "image/picture_format.h"
#include "image/picture_metadata.h"
#include "image/picture_region.h"
#include "image/save_region.h"

// What a picture is, as it will arrive: width and height upright (after its EXIF orientation).
struct PictureInfo {
    int32_t width = 0;
    int32_t height = 0;
    double dpiX = 0.0;  // 0 where the file gives none
    double dpiY = 0.0;
    std::string formatName;
    bool deepSamples = false;        // more than 8 bits a sample, which 16-bit output can keep
    std::vector<uint8_t> iccProfile; // an RGB profile, byte for byte; empty otherwise
    PictureMetadata metadata;
};

// The platform's open decoder; defined by each implementation.
struct PlatformPicture;
struct PlatformPictureDeleter {
    void operator()(PlatformPicture* picture) const;
};

struct OpenedPicture {
    std::string path;
    PictureInfo info;
    std::unique_ptr<PlatformPicture, PlatformPictureDeleter> platform;
};

// Reads the header of the open file (path names it in messages) and nothing else: no name is
// opened again. No pixel is decoded; the file must stay open as long as the picture. Failures:
// ReadError::cannotOpen, unknownFormat, damagedPicture, tooManyPixels; MemoryError::exhausted.
Result OpenPicture(const InputFile& file, const std::string& path, OpenedPicture& picture);

// Decodes the part of the picture that lands in the N x N work area, centred as a BMP is
// (PictureLeft, PictureBottom), into destination (PlaceStoredRows), zero-filled by the caller.
// Only that region is decoded where the format allows. Rows placed before a failure
// (ReadError::damagedPicture) stay.
Result DecodePictureRegion(const OpenedPicture& picture, int32_t n, const PlacedPixels& destination);

struct PictureOutput {
    PictureFormat format = PictureFormat::png;
    int32_t quality = defaultPictureQuality; // 1..100, lossy formats only
    bool lossless = false;                   // WebP and JPEG XL
    double dpiX = 0.0;                       // 0: none known
    double dpiY = 0.0;
    std::vector<uint8_t> iccProfile;
    PictureMetadata metadata; // written where the format holds it, the orientation upright
};

// Writes the rows upright at path in the output's format (never BMP, PNG or TIFF: the
// program's own writers). A failed write leaves path with what was written, as the BMP writer does: path
// may be a device or a FIFO, so only whoever chose it may remove anything. Failures:
// WriteError::writeProtected, writeFailed, formatNotWritable; MemoryError::exhausted.
Result EncodePicture(const std::string& path, const SaveRegion& rows,
                           const PictureOutput& output);
