/*
 * Writes 24-bit BMPs in two ways that share the headers and the row writer: WriteBmp sends a
 * region already in memory, while WriteRenderedBmp renders blocks of rows as they go out. Both
 * hand WriteFile a callback that it runs right after the 54 header bytes. In the second way the
 * pipeline's callbacks work on a shared ring of eight buffers, where block b is made in and
 * written from buffer b % 8, so block 9 reuses the buffer of block 1.
 */
#include "image/bmp_writer.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "image/block_pipeline.h"
#include "image/output_file.h"
#include "core/little_endian.h"
#include "image/save_region.h"
#include "transform/inverse_rows_left.h"

namespace {

// The work area's part that WriteRenderedBmp writes in mode (internal or trimmed).
TrimmedRegion RenderedRegion(const Picture& picture, int32_t mode) {
    const int32_t n = picture.workSize;
    return mode == saveInternal ? TrimmedRegion{0, 0, n, n}
                                : TrimmedSaveRegion(n, picture.sourceWidth, picture.sourceHeight);
}

// Shared by WriteRenderedBmp and RenderedBmpFileBytes, so the size is 0 in just the cases the
// writer refuses with nothingToWrite.
bool WritesRendered(const Picture& picture, int32_t mode) {
    return (mode == saveInternal || mode == saveTrimmed) && picture.Loaded();
}

bool WriteBlock(std::FILE* file, const void* bytes, size_t count) {
    return std::fwrite(bytes, 1, count, file) == count;
}

bool WriteHeaders(std::FILE* file, const Picture& picture, int32_t width, int32_t height,
                  uint32_t imageBytes) {
    // The fields not set below stay zero, among them the compression field, which marks the rows
    // as uncompressed.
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
    // Rows that already carry their padding in memory are one run of bytes and go out in a single
    // write.
    if (region.rowsPadded) return WriteBlock(file, region.firstRow, rowBytes * size_t(region.height));
    const uint8_t padding[3] = {};
    // With three bytes a pixel the padding equals width % 4: 5 pixels are 15 bytes and need 1 more
    // to reach 16.
    const size_t paddingBytes = size_t(region.width % 4);
    for (int32_t i = 0; i < region.height; ++i) {
        if (!WriteBlock(file, region.firstRow + size_t(i) * region.stride, 3 * size_t(region.width)))
            return false;
        if (paddingBytes && !WriteBlock(file, padding, paddingBytes)) return false;
    }
    return true;
}

// Opens path, writes the headers of a width x height picture and then its pixels.
template <class WritePixelsTo>
Result WriteFile(const char* path, const Picture& picture, int32_t width, int32_t height,
                 const WritePixelsTo& writePixels, ProgressReporter& reporter) {
    const uint32_t imageBytes = uint32_t(BmpRowBytes(width) * size_t(height));
    const Result written = WriteOutputFile(path, [&](std::FILE* file) {
        return WriteHeaders(file, picture, width, height, imageBytes) && writePixels(file);
    });
    if (!written) return Failed(reporter, written);
    return {};
}

} // namespace

Result WriteBmp(const char* path, const Picture& picture, const View* view, int32_t mode,
                ProgressReporter& reporter) {
    SaveRegion region;
    if (Result chosen = RegionOfMode(picture, view, mode, region); !chosen) {
        // RegionOfMode is not given the path, so it is added here for the report.
        chosen.path = path;
        return Failed(reporter, chosen);
    }
    return WriteFile(path, picture, region.width, region.height,
                     [&](std::FILE* file) { return WritePixels(file, region); }, reporter);
}

Result WriteRenderedBmp(const char* path, const Picture& picture, const CompositeRenderer& renderer, int32_t mode,
                        ProgressReporter& reporter, InverseRowsLeft* rowsLeft) {
    const int32_t n = picture.workSize;
    if (!WritesRendered(picture, mode)) return Failed(reporter, Result(WriteError::nothingToWrite, path));
    const TrimmedRegion region = RenderedRegion(picture, mode);
    const size_t stride = RenderStride(n);
    // Blocks of rows go through a ring of buffers: every worker but one transforms and renders
    // them, and a thread of its own writes them in order. The ring holds n / 32 rows: at
    // N = 4096 twice that raised the peak memory by 1 MiB. Blocks are 64 KiB or more: under
    // Wine each parallel call cost 0.4 to 0.8 ms, and blocks of a row at N = 256 took the
    // render and write from 0.005 to 0.020 s to 0.043 to 0.056 s.
    constexpr int32_t batch = 4, ring = 2 * batch;
    constexpr size_t minimumBlockBytes = size_t(1) << 16;
    // Gives the ring n / 32 rows: at n = 4096 a block has 16 rows and eight of them 128. For small
    // n the loop then doubles the block up to the minimum size: at n = 256 with a stride of 768 it
    // goes from 1 row to 128.
    int32_t blockRows = std::max(1, n / (32 * ring));
    while (blockRows < n && stride * size_t(blockRows) < minimumBlockBytes) blockRows *= 2;
    std::vector<uint8_t> blocks[ring];
    try {
        // All buffers are allocated before WriteFile opens the path, so running out of memory here
        // leaves a file already there untouched.
        for (std::vector<uint8_t>& block : blocks) block.assign(stride * size_t(blockRows), 0);
    } catch (const std::bad_alloc&) {
        return Failed(reporter, Result(WriteError::writeFailed, path));
    }
    // Rounded up, so the last block may be shorter: 100 rows in blocks of 16 make 7 blocks, the
    // last with 4 rows.
    const int32_t blockCount = (region.height + blockRows - 1) / blockRows;
    auto firstRowOf = [&](int32_t b) { return region.y0 + b * blockRows; };
    auto rowsOf = [&](int32_t b) { return std::min(blockRows, region.height - b * blockRows); };
    BlockPipeline pipeline;
    // Without rowsLeft these lists stay empty, so there are no tasks for prepare, which uses
    // rowsLeft without a check.
    pipeline.preparing.resize(size_t(blockCount));
    if (rowsLeft)
        for (int32_t b = 0; b < blockCount; ++b)
            rowsLeft->HandOut(renderer.PlaneRowOf(firstRowOf(b)), rowsOf(b), pipeline.preparing[size_t(b)]);
    pipeline.batch = batch;
    // The number is a task that HandOut listed, not one of the blocks of rows counted by b.
    pipeline.prepare = [&](int32_t block) { rowsLeft->Transform(block); };
    pipeline.make = [&](int32_t b) { renderer.Rows(firstRowOf(b), rowsOf(b), blocks[b % ring].data(), stride); };
    auto writeBlocks = [&](std::FILE* file) {
        // Set only here because it needs the open file, which exists once WriteFile runs this
        // callback.
        pipeline.take = [&](int32_t b) {
            // Rendered rows span the whole work area, so a trimmed region starts 3 * x0 bytes into
            // each. Internal mode passes its rows as padded and writes a block at once; trimmed
            // mode goes row by row and adds the padding.
            const SaveRegion part{blocks[b % ring].data() + 3 * size_t(region.x0), stride, region.width, rowsOf(b),
                                  mode == saveInternal};
            return WritePixels(file, part);
        };
        return RunBlockPipeline(pipeline);
    };
    return WriteFile(path, picture, region.width, region.height, writeBlocks, reporter);
}

uint64_t RenderedBmpFileBytes(const Picture& picture, int32_t mode) {
    if (!WritesRendered(picture, mode)) return 0;
    const TrimmedRegion region = RenderedRegion(picture, mode);
    // The same 54 header bytes and padded rows that WriteFile puts out, multiplied in 64 bits.
    return 54 + uint64_t(BmpRowBytes(region.width)) * uint64_t(region.height);
}
