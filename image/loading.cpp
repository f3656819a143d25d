/*
 * Loads a target or background picture from a file into a Picture's buffers. Both whole reads open
 * the input, allocate, then fetch the pixels, and a failure at one step ends the load with its
 * Result. A target has to be prepared first, since that sets the work size by which the
 * background's buffers are measured. The pixel reads share one routine, which either decodes into
 * the buffer or keeps the file open so that its rows are used in place.
 */
#include "image/loading.h"

#include <algorithm>
#include <cstdio>

#include "core/file_size.h"

namespace {

// The opened file's pixels under the progress text naming the file; fileBytes gets the size
// of a BMP file the own reader reads. Where rowsWhereUsed is given, a file whose rows are the
// buffer's byte for byte is kept there instead of read.
Result ReadPixels(PictureInput& input, const char* path, ProgressText progress, int32_t n,
                  const PlacedPixels& pixels, uint64_t& fileBytes, RowFile* rowsWhereUsed,
                  ProgressReporter& reporter) {
    const AnnouncedStep step(reporter, {progress, path});
    // Anything but an open BMP of known size gives 0, which FileStillWhole takes as nothing to
    // check.
    fileBytes = input.bmp.IsOpen() && input.bmp.size > 0 ? uint64_t(input.bmp.size) : 0;
    const int64_t at = rowsWhereUsed ? RowsInPlaceAt(input.bmp, n) : -1;
    // A Keep that fails is no error: the pixels are then decoded into the buffer as for any other
    // file.
    if (at >= 0 && rowsWhereUsed->Keep(input.file, uint64_t(at))) return {};
    return DecodePictureInput(input, path, n, pixels, reporter);
}

} // namespace

int32_t ChooseWorkSize(int32_t m) {
    // Doubles until m fits: 1000 gives 1024, 1024 stays 1024, and 1025 gives 2048. Above 8192 it
    // stops there, so n can be smaller than m.
    int32_t n = 64;
    while (n < 8192 && m > n) n *= 2;
    return n;
}

Result PrepareTarget(Picture& picture, const PictureHeader& header, int32_t n, const std::string& path,
                     ProgressReporter& reporter, bool deepBuffer) {
    picture.sourceWidth = header.width;
    picture.sourceHeight = header.height;
    picture.targetXPelsPerMeter = header.xPelsPerMeter;
    picture.targetYPelsPerMeter = header.yPelsPerMeter;
    picture.targetDpiX = header.dpiX;
    picture.targetDpiY = header.dpiY;
    picture.targetIccProfile = header.iccProfile;
    picture.targetMetadata = header.metadata;
    picture.workSize = n;
    // The old buffers go before the new ones are allocated, so the two sets are not held in memory
    // together.
    picture.ReleaseAll();
    {
        const AnnouncedStep step(reporter, {ProgressText::allocating});
        picture.renderedPixels = AllocateBuffer<uint8_t>(RenderStride(n) * size_t(n));
        picture.targetPixels = AllocateBuffer<uint8_t>(ColourBufferBytes(n));
        picture.workPlane = AllocateBuffer<float>(PlaneBytes(n));
        if (deepBuffer) picture.targetDeep = AllocateBuffer<uint16_t>(DeepBufferBytes(n));
    }
    // One check covers all the allocations above; a missing deep buffer counts as a failure only
    // where one was asked for.
    if (picture.Loaded() && (picture.targetDeep || !deepBuffer)) return {};
    picture.ReleaseTarget();
    return Failed(reporter, Result(MemoryError::exhausted, path));
}

namespace {

void ReleaseBackground(Picture& picture) {
    ReleaseBuffer(picture.backgroundPixels);
    ReleaseBuffer(picture.backgroundDeep);
    // The size and the kept rows go with the buffers, so no later check runs against a background
    // that is gone.
    picture.backgroundFileBytes = 0;
    picture.backgroundRows.Close();
}

} // namespace

Result PrepareBackground(Picture& picture, const std::string& path, ProgressReporter& reporter, bool deepBuffer) {
    ReleaseBackground(picture);
    {
        const AnnouncedStep step(reporter, {ProgressText::allocating});
        picture.backgroundPixels = AllocateBuffer<uint8_t>(ColourBufferBytes(picture.workSize));
        if (deepBuffer) picture.backgroundDeep = AllocateBuffer<uint16_t>(DeepBufferBytes(picture.workSize));
    }
    if (picture.backgroundPixels && (picture.backgroundDeep || !deepBuffer)) return {};
    ReleaseBackground(picture);
    return Failed(reporter, Result(MemoryError::exhausted, path));
}

Result ReadTargetPixels(PictureInput& input, const char* path, Picture& picture, ProgressReporter& reporter,
                        RowsRead rows) {
    const Result read =
        ReadPixels(input, path, ProgressText::readingTarget, picture.workSize,
                   {picture.targetPixels, picture.targetDeep}, picture.targetFileBytes, rows == RowsRead::whereUsed ? &picture.targetRows : nullptr, reporter);
    if (!read) picture.ReleaseTarget();
    return read;
}

Result FileStillWhole(uint64_t fileBytes, const char* path, ProgressReporter& reporter) {
    // Only shrinking fails: a file read at 1000 bytes is refused at 999 and passes at 1000 or
    // more.
    if (fileBytes > 0 && FileSizeNow(path) < int64_t(fileBytes))
        return Failed(reporter, Result(ReadError::dataCut, path));
    return {};
}

Result RowsUnchanged(const RowFile& rows, const char* path, ProgressReporter& reporter) {
    if (rows.ChangedSinceKept()) return Failed(reporter, Result(ReadError::changedWhileRead, path));
    return {};
}

Result ReadBackgroundPixels(PictureInput& input, const char* path, Picture& picture, ProgressReporter& reporter,
                            RowsRead rows) {
    const Result read =
        ReadPixels(input, path, ProgressText::readingBackground, picture.workSize,
                   {picture.backgroundPixels, picture.backgroundDeep}, picture.backgroundFileBytes,
                   rows == RowsRead::whereUsed ? &picture.backgroundRows : nullptr, reporter);
    if (!read) ReleaseBackground(picture);
    return read;
}

Result ReadTarget(const char* path, int32_t n, Picture& picture, ProgressReporter& reporter, RowsRead rows,
                  DeepSamples deep) {
    PictureInput input;
    // The picture is not touched until the file has opened, so a failed open leaves the earlier
    // target in place; a failure after that does not.
    if (Result opened = OpenPictureInput(path, input, reporter); !opened) return opened;
    // The longer side decides, so 3000 x 2000 gets a work size of 4096.
    if (n == 0) n = ChooseWorkSize(std::max(input.header.width, input.header.height));
    // Both must hold: a file without deep samples gets no deep buffer even where the caller asks
    // to keep them.
    const bool deepBuffer = deep == DeepSamples::kept && input.header.deepSamples;
    if (Result prepared = PrepareTarget(picture, input.header, n, path, reporter, deepBuffer); !prepared)
        return prepared;
    return ReadTargetPixels(input, path, picture, reporter, rows);
}

Result ReadBackground(const char* path, Picture& picture, ProgressReporter& reporter, RowsRead rows,
                      DeepSamples deep) {
    PictureInput input;
    if (Result opened = OpenPictureInput(path, input, reporter); !opened) return opened;
    const bool deepBuffer = deep == DeepSamples::kept && input.header.deepSamples;
    // This drops the old background before anything is read, so a failure from here on leaves the
    // picture with its target but no background.
    if (Result prepared = PrepareBackground(picture, path, reporter, deepBuffer); !prepared) return prepared;
    return ReadBackgroundPixels(input, path, picture, reporter, rows);
}
