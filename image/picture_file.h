#pragma once
// Pictures of every format the platform's imaging layer reads and writes (libvips on Linux,
// WIC on Windows). BMP files keep the program's own reader and writer; see picture_route.h.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image/picture_format.h"

enum class PictureFailure {
    none,
    cannotOpen,     // the file cannot be opened for reading
    unknownFormat,  // no decoder accepts the content
    damaged,        // a known format whose data cannot be decoded
    tooManyPixels,  // more than 2^31 pixels declared
    noMemory,
    cannotCreate,   // the output cannot be created
    writeFailed,    // the encoder failed while writing
    notWritable,    // this build has no encoder for the format
};

// A failure with what its message names: the file and, where known, the format.
struct PictureError {
    PictureFailure failure = PictureFailure::none;
    std::string path;
    std::string formatName;
    explicit operator bool() const { return failure != PictureFailure::none; }
};

// The message of a failure as the program's CP932 text with one "%s" for the path.
std::string PictureErrorText(const PictureError& error);

// What a picture is, as it will arrive: width and height upright (after its EXIF orientation).
struct PictureInfo {
    int32_t width = 0;
    int32_t height = 0;
    double dpiX = 0.0;  // 0 where the file gives none
    double dpiY = 0.0;
    std::string formatName;
    std::vector<uint8_t> iccProfile; // an RGB profile, byte for byte; empty otherwise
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

struct PictureOpening {
    OpenedPicture picture;
    PictureError error;
};

// Reads the header only; no pixel is decoded.
PictureOpening OpenPicture(const std::string& path);

// Decodes the part of the picture that lands in the N x N work area, centred as a BMP is
// (PictureLeft, PictureBottom), into destination: N rows of 3N bytes B, G, R, bottom row
// first, zero-filled by the caller. Only that region is decoded where the format allows.
// Rows placed before a failure stay.
PictureError DecodePictureRegion(const OpenedPicture& picture, int32_t n, uint8_t* destination);

// Rendered rows as the BMP writer takes them: 24-bit B, G, R, bottom row first, stride bytes
// apart.
struct PictureRows {
    const uint8_t* bottomRow = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    size_t stride = 0;
};

struct PictureOutput {
    PictureFormat format = PictureFormat::png;
    int32_t quality = defaultPictureQuality; // 1..100, lossy formats only
    double dpiX = 0.0;                       // 0: none known
    double dpiY = 0.0;
    std::vector<uint8_t> iccProfile;
};

// Writes the rows upright at path in the output's format (never BMP: that is the program's
// own writer). A failed write removes what it created.
PictureError EncodePicture(const std::string& path, const PictureRows& rows,
                           const PictureOutput& output);
