#include "image/loading.h"

#include <algorithm>
#include <cstdio>

#include "image/mapped_rows.h"

namespace {

// A 24-bit BMP laid out as the work area is mapped in place of the buffer pixels.
bool MapInPlace(PictureInput& input, int32_t n, uint8_t*& pixels, PixelMapping& mapping) {
    const int64_t at = RowsInPlaceAt(input.bmp, n);
    if (at < 0) return false;
    uint8_t* rows = MapRows(fileno(input.bmp.file), uint64_t(at), ColourBufferBytes(n), mapping);
    if (!rows) return false;
    ReleaseBuffer(pixels);
    pixels = rows;
    input.bmp.Close();
    input.file.Close();
    return true;
}

// The opened file's pixels, mapped where rows allow it and its layout does, under the
// progress text naming the file.
Result ReadPixels(PictureInput& input, const char* path, const char* progressFormat, int32_t n, uint8_t*& pixels,
                  PixelMapping& mapping, PictureRows rows, ProgressReporter& reporter) {
    const AnnouncedStep step(reporter, progressFormat, path);
    if (rows == PictureRows::mappedWherePossible && MapInPlace(input, n, pixels, mapping)) return {};
    return DecodePictureInput(input, path, n, pixels, reporter);
}

} // namespace

int32_t ChooseWorkSize(int32_t m) {
    int32_t n = 64;
    while (n < 8192 && m > n) n *= 2;
    return n;
}

Result PrepareTarget(Picture& picture, const PictureHeader& header, int32_t n, ProgressReporter& reporter) {
    picture.sourceWidth = header.width;
    picture.sourceHeight = header.height;
    picture.targetXPelsPerMeter = header.xPelsPerMeter;
    picture.targetYPelsPerMeter = header.yPelsPerMeter;
    picture.targetDpiX = header.dpiX;
    picture.targetDpiY = header.dpiY;
    picture.targetIccProfile = header.iccProfile;
    picture.targetMetadata = header.metadata;
    picture.workSize = n;
    picture.ReleaseAll();
    {
        const AnnouncedStep step(reporter, ProgressTextOf(ProgressText::allocating));
        picture.renderedPixels = AllocateBuffer<uint8_t>(RenderStride(n) * size_t(n));
        picture.targetPixels = AllocateBuffer<uint8_t>(ColourBufferBytes(n));
        picture.workPlane = AllocateBuffer<float>(PlaneBytes(n));
    }
    if (picture.Loaded()) return {};
    picture.ReleaseTarget();
    return Failed(reporter, Result(MemoryError::exhausted));
}

Result PrepareBackground(Picture& picture, ProgressReporter& reporter) {
    ReleasePixels(picture.backgroundPixels, picture.backgroundMapping);
    {
        const AnnouncedStep step(reporter, ProgressTextOf(ProgressText::allocating));
        picture.backgroundPixels = AllocateBuffer<uint8_t>(ColourBufferBytes(picture.workSize));
    }
    if (picture.backgroundPixels) return {};
    return Failed(reporter, Result(MemoryError::exhausted));
}

Result ReadTargetPixels(PictureInput& input, const char* path, Picture& picture, ProgressReporter& reporter,
                        PictureRows rows) {
    const Result read = ReadPixels(input, path, ProgressTextOf(ProgressText::readingTarget), picture.workSize, picture.targetPixels,
                                   picture.targetMapping, rows, reporter);
    if (!read) picture.ReleaseTarget();
    return read;
}

Result RowsStillWhole(const PixelMapping& mapping, const char* path, ProgressReporter& reporter) {
    if (RowsCut(mapping)) return Failed(reporter, Result(ReadError::dataCut, path));
    return {};
}

Result ReadBackgroundPixels(PictureInput& input, const char* path, Picture& picture, ProgressReporter& reporter,
                            PictureRows rows) {
    const Result read = ReadPixels(input, path, ProgressTextOf(ProgressText::readingBackground), picture.workSize,
                                   picture.backgroundPixels, picture.backgroundMapping, rows, reporter);
    if (!read) ReleasePixels(picture.backgroundPixels, picture.backgroundMapping);
    return read;
}

Result ReadTarget(const char* path, int32_t n, Picture& picture, ProgressReporter& reporter, PictureRows rows) {
    PictureInput input;
    if (Result opened = OpenPictureInput(path, input, reporter); !opened) return opened;
    if (n == 0) n = ChooseWorkSize(std::max(input.header.width, input.header.height));
    if (Result prepared = PrepareTarget(picture, input.header, n, reporter); !prepared) return prepared;
    return ReadTargetPixels(input, path, picture, reporter, rows);
}

Result ReadBackground(const char* path, Picture& picture, ProgressReporter& reporter, PictureRows rows) {
    PictureInput input;
    if (Result opened = OpenPictureInput(path, input, reporter); !opened) return opened;
    if (Result prepared = PrepareBackground(picture, reporter); !prepared) return prepared;
    return ReadBackgroundPixels(input, path, picture, reporter, rows);
}
