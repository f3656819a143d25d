#include "image/bmp_writer.h"

#include <cstdio>

#include "image/little_endian.h"

namespace {

// What a save mode writes: height rows of width pixels, each starting stride bytes after
// the one below it.
struct SaveRegion {
    const uint8_t* firstRow;
    size_t stride;
    int32_t width;
    int32_t height;
    bool rowsPadded; // the source rows already have the file's row length
};

// The rows of the mode, or the failure of a mode with nothing to write.
Result RegionOfMode(const Picture& picture, const View* view, int32_t mode, SaveRegion& region) {
    const int32_t n = picture.workSize;
    switch (mode) {
    case saveInternal:
        if (!picture.renderedPixels) return Result(WriteError::nothingToWrite);
        region = {picture.renderedPixels, RenderStride(n), n, n, true};
        return {};
    case saveTrimmed: {
        if (!picture.renderedPixels) return Result(WriteError::nothingToWrite);
        const TrimmedRegion t = TrimmedSaveRegion(n, picture.sourceWidth, picture.sourceHeight);
        const size_t stride = RenderStride(n);
        region = {picture.renderedPixels + size_t(t.y0) * stride + 3 * size_t(t.x0), stride,
                  t.width, t.height, false};
        return {};
    }
    case saveVisible:
        if (!view || !view->viewPixels) return Result(WriteError::noView);
        region = {view->viewPixels, ViewRowBytes(view->viewWidth), view->viewWidth,
                  view->viewHeight, true};
        return {};
    default:
        return Result(WriteError::nothingToWrite);
    }
}

bool WriteBlock(std::FILE* file, const void* bytes, size_t count) {
    return std::fwrite(bytes, 1, count, file) == count;
}

bool WriteHeaders(std::FILE* file, const Picture& picture, int32_t width, int32_t height,
                  uint32_t imageBytes) {
    uint8_t fileHeader[14] = {'B', 'M'};
    WriteU32(fileHeader + 2, 54 + imageBytes);
    WriteU32(fileHeader + 10, 54);
    uint8_t infoHeader[40] = {};
    WriteU32(infoHeader, 40);
    WriteU32(infoHeader + 4, uint32_t(width));
    WriteU32(infoHeader + 8, uint32_t(height));
    WriteU16(infoHeader + 12, 1);
    WriteU16(infoHeader + 14, 24);
    WriteU32(infoHeader + 20, imageBytes);
    WriteU32(infoHeader + 24, uint32_t(picture.targetXPelsPerMeter));
    WriteU32(infoHeader + 28, uint32_t(picture.targetYPelsPerMeter));
    return WriteBlock(file, fileHeader, sizeof fileHeader) &&
           WriteBlock(file, infoHeader, sizeof infoHeader);
}

bool WritePixels(std::FILE* file, const SaveRegion& region) {
    const size_t rowBytes = BmpRowBytes(region.width);
    if (region.rowsPadded) return WriteBlock(file, region.firstRow, rowBytes * size_t(region.height));
    const uint8_t padding[3] = {};
    const size_t paddingBytes = size_t(region.width % 4);
    for (int32_t i = 0; i < region.height; ++i) {
        if (!WriteBlock(file, region.firstRow + size_t(i) * region.stride, 3 * size_t(region.width)))
            return false;
        if (paddingBytes && !WriteBlock(file, padding, paddingBytes)) return false;
    }
    return true;
}

} // namespace

TrimmedRegion TrimmedSaveRegion(int32_t n, int32_t sourceWidth, int32_t sourceHeight) {
    auto corner = [n](int32_t side) {
        int32_t start = (n - side) / 2;
        if (start < 0) start = 0;
        if (start > n - 1) start = n - 1;
        return start;
    };
    auto extent = [n](int32_t start, int32_t side) {
        if (side < 0) side = 0;
        if (start + side > n) side = n - start;
        return side;
    };
    TrimmedRegion region;
    region.x0 = corner(sourceWidth);
    region.y0 = corner(sourceHeight);
    region.width = extent(region.x0, sourceWidth);
    region.height = extent(region.y0, sourceHeight);
    return region;
}

Result WriteBmp(const char* path, const Picture& picture, const View* view, int32_t mode,
                ProgressReporter& reporter) {
    SaveRegion region;
    if (Result chosen = RegionOfMode(picture, view, mode, region); !chosen) {
        chosen.path = path;
        return Failed(reporter, chosen);
    }
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return Failed(reporter, Result(WriteError::writeProtected, path));
    const uint32_t imageBytes = uint32_t(BmpRowBytes(region.width) * size_t(region.height));
    const bool written = WriteHeaders(file, picture, region.width, region.height, imageBytes) &&
                         WritePixels(file, region);
    // Buffered bytes reach the disk only at the close, so a full disk may show only there.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) return Failed(reporter, Result(WriteError::writeFailed, path));
    return {};
}
