// Targets and backgrounds whose rows are read from their file where each pass uses them:
// which files are, what the passes get, and a file cut after its load.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "image/brightness.h"
#include "image/loading.h"
#include "image/render.h"
#include "support/test_support.h"
#include "window/seam_reporter.h"

namespace {

Bgr Pattern(int x, int y) { return {uint8_t(x), uint8_t(y), uint8_t(7 + x + y)}; }

// A whole colour buffer as the passes read it.
std::vector<uint8_t> AsRead(const Picture& picture, const uint8_t* pixels, const RowFile& rows) {
    std::vector<uint8_t> scratch;
    const size_t bytes = ColourBufferBytes(picture.workSize);
    const uint8_t* read = PixelBytes(pixels, rows, 0, bytes, scratch);
    return std::vector<uint8_t>(read, read + bytes);
}
std::vector<uint8_t> TargetAsRead(const Picture& picture) {
    return AsRead(picture, picture.targetPixels, picture.targetRows);
}
std::vector<uint8_t> BackgroundAsRead(const Picture& picture) {
    return AsRead(picture, picture.backgroundPixels, picture.backgroundRows);
}

using TargetRowsTest = EngineTest;

// Only a 24-bit file whose rows are the work area's own is kept, as a target or as a
// background; either way the passes get the pixels a load that reads them gets.
TEST_F(TargetRowsTest, OnlyTheWorkAreasOwnLayoutIsKeptAndReadsAsALoadedCopy) {
    struct Case {
        int width, height, n;
        bool kept;
    };
    const Case cases[] = {{128, 128, 128, true}, {128, 128, 256, false}, {124, 128, 128, false}, {128, 64, 128, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.n));
        const std::string path = ScratchPath("picture.bmp");
        WriteWholeFile(path, Make24BitBmp(c.width, c.height, Pattern));
        Picture loaded, kept;
        ASSERT_TRUE(ReadTarget(path.c_str(), c.n, loaded, state.reporter));
        ASSERT_TRUE(ReadTarget(path.c_str(), c.n, kept, state.reporter, RowsRead::whereUsed));
        EXPECT_FALSE(loaded.targetRows.IsOpen());
        EXPECT_EQ(kept.targetRows.IsOpen(), c.kept);
        EXPECT_EQ(TargetAsRead(kept), TargetAsRead(loaded));
        ASSERT_TRUE(ReadBackground(path.c_str(), loaded, state.reporter));
        ASSERT_TRUE(ReadBackground(path.c_str(), kept, state.reporter, RowsRead::whereUsed));
        EXPECT_FALSE(loaded.backgroundRows.IsOpen());
        EXPECT_EQ(kept.backgroundRows.IsOpen(), c.kept);
        EXPECT_EQ(BackgroundAsRead(kept), BackgroundAsRead(loaded));
        EXPECT_TRUE(FileStillWhole(kept.targetFileBytes, path.c_str(), state.reporter));
        EXPECT_TRUE(FileStillWhole(kept.backgroundFileBytes, path.c_str(), state.reporter));
    }
    EXPECT_TRUE(ui.Texts(UiEventKind::errorMessage).empty());
}

// Renders of a kept target and background are those of their loaded copies: shifts that wrap
// inside a block of rows read or at its edge, levels that read the target and one that does not.
TEST_F(TargetRowsTest, KeptRowsRenderAsTheLoadedCopies) {
    constexpr int n = 1024; // many rows, so a render reads several blocks of them
    const std::string target = ScratchPath("target.bmp"), backdrop = ScratchPath("backdrop.bmp");
    WriteWholeFile(target, Make24BitBmp(n, n, Pattern));
    WriteWholeFile(backdrop, Make24BitBmp(n, n, [](int x, int y) { return Pattern(3 * y, x); }));
    Picture loaded, kept;
    for (const RowsRead rows : {RowsRead::atLoad, RowsRead::whereUsed}) {
        Picture& picture = rows == RowsRead::whereUsed ? kept : loaded;
        ASSERT_TRUE(ReadTarget(target.c_str(), n, picture, state.reporter, rows));
        ASSERT_TRUE(ReadBackground(backdrop.c_str(), picture, state.reporter, rows));
        ASSERT_TRUE(BuildBrightnessPlane(picture, state.reporter));
    }
    ASSERT_TRUE(kept.targetRows.IsOpen() && kept.backgroundRows.IsOpen());
    struct Case {
        int32_t shiftX, shiftY, originalLevel, backgroundLevel;
        bool additive;
    };
    const Case cases[] = {{0, 0, 0, 0, true}, {37, 1000, 0, -60, true}, {5, 517, 90, 0, true}, {1023, 1, -40, 70, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("shift " + std::to_string(c.shiftX) + "," + std::to_string(c.shiftY) + " level " +
                     std::to_string(c.originalLevel));
        const RenderValues values{{500, 700, 250, c.originalLevel, c.backgroundLevel}, c.additive, c.shiftX, c.shiftY};
        ASSERT_TRUE(RenderComposite(loaded, values, state.reporter));
        ASSERT_TRUE(RenderComposite(kept, values, state.reporter));
        const size_t bytes = RenderStride(n) * size_t(n);
        EXPECT_TRUE(std::equal(kept.renderedPixels, kept.renderedPixels + bytes, loaded.renderedPixels));
    }
}

// The rows past a cut read as zeros, and the cut is reported once asked for.
TEST_F(TargetRowsTest, FileCutAfterItsLoadReadsZerosFromTheCutOnAndIsReported) {
    constexpr int n = 128;
    constexpr size_t rowBytes = 3 * n, keptRows = 40;
    const std::string path = ScratchPath("picture.bmp");
    WriteWholeFile(path, Make24BitBmp(n, n, Pattern));
    Picture loaded, kept;
    ASSERT_TRUE(ReadTarget(path.c_str(), n, loaded, state.reporter));
    ASSERT_TRUE(ReadTarget(path.c_str(), n, kept, state.reporter, RowsRead::whereUsed));
    ASSERT_TRUE(kept.targetRows.IsOpen());
    std::filesystem::resize_file(path, 54 + keptRows * rowBytes);

    std::vector<uint8_t> expected = TargetAsRead(loaded);
    std::fill(expected.begin() + keptRows * rowBytes, expected.end(), 0);
    EXPECT_EQ(TargetAsRead(kept), expected);
    EXPECT_FALSE(FileStillWhole(kept.targetFileBytes, path.c_str(), state.reporter));
    EXPECT_EQ(ui.Texts(UiEventKind::errorMessage),
              std::vector<std::string>{TextWithPath("%s はデータが途中で切れています。", path.c_str())});
}

// A file written in place after its load: the rows may mix, so the run is told.
TEST_F(TargetRowsTest, FileWrittenAfterItsLoadIsReported) {
    constexpr int n = 128;
    const std::string path = ScratchPath("picture.bmp");
    WriteWholeFile(path, Make24BitBmp(n, n, Pattern));
    // Long ago, so the write below surely moves the time whatever the clock's grain.
    const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    Picture kept;
    ASSERT_TRUE(ReadTarget(path.c_str(), n, kept, state.reporter, RowsRead::whereUsed));
    ASSERT_TRUE(kept.targetRows.IsOpen());
    EXPECT_TRUE(RowsUnchanged(kept.targetRows, path.c_str(), state.reporter));
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    std::fseek(file, 100, SEEK_SET);
    std::fputc(0x5A, file);
    std::fclose(file);

    EXPECT_TRUE(FileStillWhole(kept.targetFileBytes, path.c_str(), state.reporter));
    EXPECT_FALSE(RowsUnchanged(kept.targetRows, path.c_str(), state.reporter));
    EXPECT_EQ(ui.Texts(UiEventKind::errorMessage),
              std::vector<std::string>{TextWithPath("%s は読み込み中に変更されました。", path.c_str())});
}

} // namespace
