#include "image/bmp_writer.h"

#include <cstdio>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "app/user_interface.h"
#include "image/little_endian.h"
#include "image/workspace.h"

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

// Whether the file opens for reading, which is when a save asks before overwriting it.
bool FileExists(const char* path) {
#ifdef _WIN32
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    std::fclose(file);
#else
    // Without waiting: an open of a FIFO for reading would wait for a writer.
    const int file = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return false;
    close(file);
#endif
    return true;
}

// False when the mode has nothing to write (after the beep of mode 2).
bool RegionOfMode(int32_t mode, SaveRegion& region) {
    const int32_t n = workspace.workSize;
    switch (mode) {
    case saveInternal:
        if (!workspace.renderedPixels) return false;
        region = {workspace.renderedPixels, RenderStride(n), n, n, true};
        return true;
    case saveTrimmed: {
        if (!workspace.renderedPixels) return false;
        const TrimmedRegion t = TrimmedSaveRegion(n, workspace.sourceWidth, workspace.sourceHeight);
        const size_t stride = RenderStride(n);
        region = {workspace.renderedPixels + size_t(t.y0) * stride + 3 * size_t(t.x0), stride,
                  t.width, t.height, false};
        return true;
    }
    case saveVisible:
        if (!workspace.viewPixels) {
            DefaultBeep();
            return false;
        }
        region = {workspace.viewPixels, ViewRowBytes(workspace.viewWidth), workspace.viewWidth,
                  workspace.viewHeight, true};
        return true;
    default:
        return false;
    }
}

bool WriteBlock(std::FILE* file, const void* bytes, size_t count) {
    return std::fwrite(bytes, 1, count, file) == count;
}

bool WriteHeaders(std::FILE* file, int32_t width, int32_t height, uint32_t imageBytes) {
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
    WriteU32(infoHeader + 24, uint32_t(workspace.targetXPelsPerMeter));
    WriteU32(infoHeader + 28, uint32_t(workspace.targetYPelsPerMeter));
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

int WriteBmpFile(const char* path, int32_t mode) {
    if (FileExists(path) && !AskOverwrite("%s は既に存在します。上書きしますか？", path)) return 0;
    SaveRegion region;
    if (!RegionOfMode(mode, region)) return 0;
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        ShowErrorMessage("%s は書き込みが禁止されています。", path);
        return 0;
    }
    const uint32_t imageBytes = uint32_t(BmpRowBytes(region.width) * size_t(region.height));
    const bool written = WriteHeaders(file, region.width, region.height, imageBytes) &&
                         WritePixels(file, region);
    // Buffered bytes reach the disk only at the close, so a full disk may show only there.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        ShowErrorMessage("%s の書き込み中に異常が発生しました。", path);
        return 0;
    }
    return 1;
}
