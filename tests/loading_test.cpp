// Reading a target and a background into a picture of the test's own.
#include <string>
#include <vector>

#include "core/text_with_path.h"
#include "image/loading.h"
#include "support/pattern_files.h"
#include "support/picture_fixtures.h"

namespace {

// Wraps the free read functions around one picture and one reporter, so successive reads in a test
// act on what the earlier ones left behind.
class LoadingTest : public PatternFilesTest {
protected:
    // The member hides the free function of the same name, hence the leading colons. An n of 0
    // lets the work size follow the longer side of the file.
    Result ReadTarget(const std::string& path, int32_t n = 0) {
        return ::ReadTarget(path.c_str(), n, picture, reporter);
    }
    Result ReadBackground(const std::string& path) { return ::ReadBackground(path.c_str(), picture, reporter); }
    Picture picture;
    // The log grows with every read; a test that compares it after several reads has to clear it
    // first.
    RecordingReporter reporter;
};

} // namespace

TEST(ChooseWorkSize, SmallestPowerOfTwoHoldingTheLongerSide) {
    // Covers both sides of a step, such as 64 and 65, and the floor: a side of 1 still gets 64.
    const int32_t cases[][2] = {{1, 64},     {64, 64},     {65, 128},    {128, 128},
                                {129, 256},  {512, 512},   {640, 1024},  {1025, 2048},
                                {2048, 2048}, {4097, 8192}, {8192, 8192}};
    for (const auto& c : cases) EXPECT_EQ(ChooseWorkSize(c[0]), c[1]) << c[0];
}

TEST_F(LoadingTest, TargetIsCentredWithItsSizeAndResolution) {
    std::vector<uint8_t> bytes = Make24BitBmp(640, 480, Pattern);
    // The fields are little-endian: 0x13 then 0x0B is 0x0B13, which is 2835. The two axes differ
    // so that a swap would show.
    bytes[38] = 0x13, bytes[39] = 0x0B; // biXPelsPerMeter 2835
    bytes[42] = 0x12;                   // biYPelsPerMeter 18
    const std::string path = Write("wide.bmp", bytes);
    // Counted around the read to catch a file left open; the failing reads below are checked in
    // the same way.
    const int filesBefore = OpenFileCount();
    ASSERT_TRUE(ReadTarget(path).ok());
    EXPECT_EQ(OpenFileCount(), filesBefore);
    EXPECT_EQ(picture.workSize, 1024);
    EXPECT_EQ(picture.sourceWidth, 640);
    EXPECT_EQ(picture.sourceHeight, 480);
    EXPECT_EQ(picture.targetXPelsPerMeter, 2835);
    EXPECT_EQ(picture.targetYPelsPerMeter, 18);
    ExpectPlaced(picture.targetPixels, 1024, 640, 480);
    EXPECT_FALSE(picture.backgroundPixels);
    // Compares the whole log, so the order counts too: allocation and reading each run through
    // wait, progress, arrow and status.
    const std::vector<std::string> expected = {
        "wait",  "progress メモリを割り当てています。", "arrow", "status 完了",
        "wait",  "progress 変換対象画像として " + path + " を読み込んでいます。",
        "arrow", "status 完了",
    };
    EXPECT_EQ(reporter.log, expected);
}

TEST_F(LoadingTest, AutomaticSizeFollowsTheLongerSide) {
    struct Case { int w, h, n; };
    // Either side can decide the size, and 257 is just past 256, so it needs 512. Widths 65, 1 and
    // 3 also give BMP rows that need padding to a multiple of four bytes.
    for (const Case c : {Case{65, 1, 128}, Case{1, 65, 128}, Case{64, 64, 64}, Case{3, 3, 64},
                         Case{100, 257, 512}}) {
        const std::string path = PatternFile("side.bmp", c.w, c.h);
        ASSERT_TRUE(ReadTarget(path).ok()) << c.w << "x" << c.h;
        EXPECT_EQ(picture.workSize, c.n) << c.w << "x" << c.h;
        ExpectPlaced(picture.targetPixels, c.n, c.w, c.h);
    }
}

TEST_F(LoadingTest, SmallerWorkSizeCropsAboutTheCentre) {
    // The explicit 256 overrides the 1024 that 640 would get by itself. The source size still
    // reports the full file, and centring cuts (640 - 256) / 2 = 192 columns from each side.
    ASSERT_TRUE(ReadTarget(PatternFile("wide.bmp", 640, 480), 256).ok());
    EXPECT_EQ(picture.workSize, 256);
    EXPECT_EQ(picture.sourceWidth, 640);
    ExpectPlaced(picture.targetPixels, 256, 640, 480);
}

// The header is read before anything is released; bad pixels leave no buffer, only the sizes.
TEST_F(LoadingTest, FailuresKeepOrDropTheOldPicture) {
    ASSERT_TRUE(ReadTarget(PatternFile("good.bmp", 100, 50)).ok());
    ASSERT_TRUE(ReadBackground(Write("back.bmp", Make24BitBmp(20, 20, Grey))).ok());
    // Remembers the buffer addresses; finding the same pointers after the failed read shows that
    // nothing was released or reallocated.
    const Buffers before = BuffersOf(picture);
    std::vector<uint8_t> notBmp = Make24BitBmp(300, 300, Pattern);
    // A BMP starts with the letters BM, so this file is refused at its header while the old
    // picture is still intact.
    notBmp[0] = 'X';
    EXPECT_FALSE(ReadTarget(Write("bad.bmp", notBmp)).ok());
    EXPECT_EQ(picture.workSize, 128);
    EXPECT_EQ(picture.sourceWidth, 100);
    EXPECT_EQ(picture.targetPixels, before.targetPixels);
    EXPECT_EQ(picture.backgroundPixels, before.backgroundPixels);

    // The header stays valid and asks for a work size of 256 instead of 128, so the sizes checked
    // below show that the new header had been accepted before the pixels failed.
    std::vector<uint8_t> cutShort = Make24BitBmp(200, 100, Pattern);
    cutShort.resize(cutShort.size() - 10);
    const std::string cut = Write("cut.bmp", cutShort);
    FailureRecorder failures;
    const int filesBefore = OpenFileCount();
    // Calls the free function directly because the fixture's helper is tied to its own reporter,
    // and this step needs the recorded error texts.
    EXPECT_FALSE(::ReadTarget(cut.c_str(), 0, picture, failures).ok());
    EXPECT_EQ(OpenFileCount(), filesBefore);
    EXPECT_EQ(failures.ErrorTexts(), std::vector<std::string>{TextWithPath("%s はデータが途中で切れています。", cut.c_str())});
    EXPECT_TRUE(NoImageBuffers(picture));
    EXPECT_EQ(picture.workSize, 256);
    EXPECT_EQ(picture.sourceWidth, 200);
    EXPECT_EQ(picture.sourceHeight, 100);
}

TEST_F(LoadingTest, BackgroundIsCentredOrCroppedInTheTargetsWorkArea) {
    struct Case { int targetSide, w, h; };
    // The first pair puts a 50 x 50 background inside a work area of 256; the second crops a 100 x
    // 80 one to a work area of 64.
    for (const Case c : {Case{200, 50, 50}, Case{60, 100, 80}}) {
        SCOPED_TRACE(c.targetSide);
        ASSERT_TRUE(ReadTarget(Write("target.bmp", Make24BitBmp(c.targetSide, c.targetSide, Grey))).ok());
        const std::string background = PatternFile("back.bmp", c.w, c.h);
        // Drops the entries of the target read, and of the previous pass, so that the comparison
        // below sees the background read alone.
        reporter.log.clear();
        const int filesBefore = OpenFileCount();
        ASSERT_TRUE(ReadBackground(background).ok());
        EXPECT_EQ(OpenFileCount(), filesBefore);
        EXPECT_EQ(picture.sourceWidth, c.targetSide); // the background's size is not kept
        ExpectPlaced(picture.backgroundPixels, picture.workSize, c.w, c.h);
        const std::vector<std::string> expected = {
            "wait",  "progress メモリを割り当てています。", "arrow", "status 完了",
            "wait",  "progress 背景画像として " + background + " を読み込んでいます。",
            "arrow", "status 完了",
        };
        EXPECT_EQ(reporter.log, expected);
    }
    // (256 - 50) / 2 = 103, the placement used by the first case.
    EXPECT_EQ(PictureLeft(256, 50), 103); // columns and rows 103..152
}

TEST_F(LoadingTest, BackgroundThatCannotBeOpenedStaysAndOneCutShortGoes) {
    ASSERT_TRUE(ReadTarget(PatternFile("target.bmp", 60, 60)).ok());
    ASSERT_TRUE(ReadBackground(PatternFile("back.bmp", 50, 50)).ok());
    // A file that cannot be opened must leave this very buffer in place, so the pointer is
    // compared and not just tested for null.
    const uint8_t* oldBackground = picture.backgroundPixels;
    EXPECT_FALSE(ReadBackground(ScratchPath("missing.bmp")).ok());
    EXPECT_EQ(picture.backgroundPixels, oldBackground);
    std::vector<uint8_t> cutShort = Make24BitBmp(50, 50, Pattern);
    // Rows of 50 pixels take 150 bytes, padded to 152 in a BMP, so the missing byte is only
    // padding of the last row; the read is still expected to fail.
    cutShort.resize(cutShort.size() - 1);
    const int filesBefore = OpenFileCount();
    EXPECT_FALSE(ReadBackground(Write("cut.bmp", cutShort)).ok());
    EXPECT_EQ(OpenFileCount(), filesBefore);
    EXPECT_FALSE(picture.backgroundPixels);
    // Losing the background leaves the target usable.
    EXPECT_TRUE(picture.Loaded());
}

TEST_F(LoadingTest, NewTargetDropsTheBackgroundEvenAtTheSameSize) {
    const std::string target = PatternFile("target.bmp", 100, 100);
    ASSERT_TRUE(ReadTarget(target).ok());
    ASSERT_TRUE(ReadBackground(PatternFile("back.bmp", 50, 50)).ok());
    // The same file gives the same work size of 128, so the background would still fit; it must go
    // because the target was read again, not because the size changed.
    ASSERT_TRUE(ReadTarget(target).ok());
    EXPECT_EQ(picture.workSize, 128);
    EXPECT_FALSE(picture.backgroundPixels);
}

namespace {

// The B, G, R samples of upright pixel (x, y from the top) of a w x h picture in the work area.
std::vector<uint16_t> PlacedSamples(const uint16_t* deep, int32_t n, int32_t w, int32_t h, int32_t x, int32_t y) {
    // Rows are stored bottom-up, so y is flipped within the picture before the offset of its
    // bottom row is added. Each pixel takes three samples, and a row spans n pixels, not w.
    const uint16_t* p = deep + 3 * (size_t(h - 1 - y + PictureBottom(n, h)) * n + size_t(x + PictureLeft(n, w)));
    return {p[0], p[1], p[2]};
}

} // namespace

// A 16-bit file keeps its samples beside the bytes when they are asked for, and only then; the
// bytes are the same either way, and an 8-bit file has nothing to keep.
TEST_F(LoadingTest, SixteenBitSamplesAreKeptWhereAskedFor) {
    const std::string deep = ScratchPath("deep.png"), bytes = ScratchPath("bytes.png");
    // The fixture lists samples as R, G, B and the work area holds B, G, R, so 100, 200, 300 is
    // expected back as 300, 200, 100.
    SaveFixture(Fixture16(2, 1, 3, {100, 200, 300, 65535, 1000, 0}), deep);
    SaveFixture(RgbFixture(2, 1, [](int x, int) { return Rgb{uint8_t(x), 2, 3}; }), bytes);
    // Reads the target first, as the background is placed in its work area. The target bytes are
    // returned as a copy because the next read replaces the buffer. EXPECT is used since ASSERT
    // cannot appear in a function that returns a value.
    const auto read = [&](const std::string& target, const std::string& background, DeepSamples samples) {
        EXPECT_TRUE(::ReadTarget(target.c_str(), 64, picture, reporter, RowsRead::atLoad, samples));
        EXPECT_TRUE(::ReadBackground(background.c_str(), picture, reporter, RowsRead::atLoad, samples));
        return std::vector<uint8_t>(picture.targetPixels, picture.targetPixels + ColourBufferBytes(64));
    };
    const std::vector<uint8_t> dropped = read(deep, deep, DeepSamples::dropped);
    EXPECT_EQ(picture.targetDeep, nullptr);
    EXPECT_EQ(picture.backgroundDeep, nullptr);
    // Only the target is 16-bit here, so its samples are kept and the background has none; the
    // 8-bit values must equal those of the run that dropped the samples.
    EXPECT_EQ(read(deep, bytes, DeepSamples::kept), dropped);
    ASSERT_NE(picture.targetDeep, nullptr);
    EXPECT_EQ(picture.backgroundDeep, nullptr);
    EXPECT_EQ(PlacedSamples(picture.targetDeep, 64, 2, 1, 0, 0), (std::vector<uint16_t>{300, 200, 100}));
    EXPECT_EQ(PlacedSamples(picture.targetDeep, 64, 2, 1, 1, 0), (std::vector<uint16_t>{0, 1000, 65535}));
    // The roles are swapped on the same picture, so this also shows that samples of the previous
    // target do not outlive it.
    read(bytes, deep, DeepSamples::kept);
    EXPECT_EQ(picture.targetDeep, nullptr);
    ASSERT_NE(picture.backgroundDeep, nullptr);
    EXPECT_EQ(PlacedSamples(picture.backgroundDeep, 64, 2, 1, 1, 0), (std::vector<uint16_t>{0, 1000, 65535}));
}
