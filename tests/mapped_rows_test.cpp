// Targets whose rows are mapped from their file: which files are, what they hold, and a file
// cut under its mapping.
#include <filesystem>
#include <string>
#include <vector>

#include "window/seam_reporter.h"
#include "image/loading.h"
#include "support/test_support.h"

namespace {

Bgr Pattern(int x, int y) { return {uint8_t(x), uint8_t(y), uint8_t(7 + x + y)}; }

std::vector<uint8_t> Bytes(const uint8_t* pixels, int32_t n) {
    return std::vector<uint8_t>(pixels, pixels + ColourBufferBytes(n));
}
std::vector<uint8_t> TargetBytes(const Picture& picture) { return Bytes(picture.targetPixels, picture.workSize); }
std::vector<uint8_t> BackgroundBytes(const Picture& picture) {
    return Bytes(picture.backgroundPixels, picture.workSize);
}

using MappedRowsTest = EngineTest;

// Only a 24-bit file whose rows are the work area's own is mapped, as a target or as a
// background; either way the buffer holds the pixels a copy does.
TEST_F(MappedRowsTest, OnlyTheWorkAreasOwnLayoutIsMappedAndHoldsWhatACopyHolds) {
    struct Case {
        int width, height, n;
        bool mapped;
    };
    const Case cases[] = {{128, 128, 128, true}, {128, 128, 256, false}, {124, 128, 128, false}, {128, 64, 128, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.n));
        const std::string path = ScratchPath("picture.bmp");
        WriteWholeFile(path, Make24BitBmp(c.width, c.height, Pattern));
        Picture copied, mapped;
        ASSERT_TRUE(ReadTarget(path.c_str(), c.n, copied, SeamReporter()));
        ASSERT_TRUE(ReadTarget(path.c_str(), c.n, mapped, SeamReporter(), PictureRows::mappedWherePossible));
        EXPECT_EQ(copied.targetMapping.base, nullptr);
        EXPECT_EQ(mapped.targetMapping.base != nullptr, c.mapped);
        EXPECT_EQ(TargetBytes(mapped), TargetBytes(copied));
        ASSERT_TRUE(ReadBackground(path.c_str(), copied, SeamReporter()));
        ASSERT_TRUE(ReadBackground(path.c_str(), mapped, SeamReporter(), PictureRows::mappedWherePossible));
        EXPECT_EQ(copied.backgroundMapping.base, nullptr);
        EXPECT_EQ(mapped.backgroundMapping.base != nullptr, c.mapped);
        EXPECT_EQ(BackgroundBytes(mapped), BackgroundBytes(copied));
        EXPECT_TRUE(RowsStillWhole(mapped.targetMapping, path.c_str(), SeamReporter()));
        EXPECT_TRUE(RowsStillWhole(mapped.backgroundMapping, path.c_str(), SeamReporter()));
    }
    EXPECT_TRUE(headlessUi.Texts(UiEventKind::errorMessage).empty());
}

// The process goes on past a cut: the rows from the cut on read as zeros, and the cut is
// reported once asked for.
TEST_F(MappedRowsTest, FileCutUnderTheMappingReadsZerosFromTheCutOnAndIsReported) {
    constexpr int n = 128;
    constexpr size_t rowBytes = 3 * n, keptRows = 40;
    const std::string path = ScratchPath("picture.bmp");
    WriteWholeFile(path, Make24BitBmp(n, n, Pattern));
    Picture copied, mapped;
    ASSERT_TRUE(ReadTarget(path.c_str(), n, copied, SeamReporter()));
    ASSERT_TRUE(ReadTarget(path.c_str(), n, mapped, SeamReporter(), PictureRows::mappedWherePossible));
    ASSERT_NE(mapped.targetMapping.base, nullptr);
    EXPECT_EQ(TargetBytes(mapped), TargetBytes(copied)); // every page in use before the cut
    std::filesystem::resize_file(path, 54 + keptRows * rowBytes);

    std::vector<uint8_t> expected = TargetBytes(copied);
    std::fill(expected.begin() + keptRows * rowBytes, expected.end(), 0);
    EXPECT_EQ(TargetBytes(mapped), expected);
    EXPECT_FALSE(RowsStillWhole(mapped.targetMapping, path.c_str(), SeamReporter()));
    EXPECT_EQ(headlessUi.Texts(UiEventKind::errorMessage),
              std::vector<std::string>{TextWithPath("%s はデータが途中で切れています。", path.c_str())});
}

} // namespace
