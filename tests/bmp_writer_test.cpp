/*
 * Checks the BMP files that the picture writer produces in its internal, trimmed and visible save
 * modes, and the failures it reports. The fixture's tests fill a picture with a computed pattern,
 * write it to a scratch path, read the file back and compare headers, pixels and padding. The
 * later tests take seeded random pictures and compare two routes to one file, such as streaming
 * rows while they are rendered against saving after the render. Those comparisons need equal
 * pictures and equal random states on both routes.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>

#include "image/bmp_writer.h"
#include "image/plane_release.h"
#include "image/render.h"
#include "image/picture_writer.h"
#include "core/result_messages.h"
#include "core/text_with_path.h"
#include "support/save_failures.h"
#include "support/test_support.h"
#include "engine/effect.h"
#include "core/parallel.h"
#include "transform/random_generator.h"

namespace {

// Assembles a little-endian value. The bytes are widened to uint32_t before the shift, since a
// byte of 128 or more moved up by 24 would not fit the int it would otherwise be promoted to. The
// offset is not checked, so offset + 3 must lie inside the file.
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t offset) {
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 |
           uint32_t(bytes[offset + 2]) << 16 | uint32_t(bytes[offset + 3]) << 24;
}
uint32_t U16At(const std::vector<uint8_t>& bytes, size_t offset) {
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8;
}

class BmpWriterTest : public EngineTest {
protected:
    // A rendered result whose every byte differs from its neighbours.
    void Render(int32_t n, int32_t sourceWidth, int32_t sourceHeight) {
        picture.workSize = n;
        picture.sourceWidth = sourceWidth;
        picture.sourceHeight = sourceHeight;
        // Two unlike resolutions, one of them negative, show that both are copied through
        // unchanged: ExpectHeaders looks for 2835 and for -1 as 0xFFFFFFFF.
        picture.targetXPelsPerMeter = 2835;
        picture.targetYPelsPerMeter = -1;
        const size_t bytes = ColourBufferBytes(n);
        picture.renderedPixels = static_cast<uint8_t*>(AllocateZeroed(bytes));
        // Neighbours differ by 7, or by 8 where i / 251 steps up, and the extra term keeps the
        // pattern from repeating exactly after 256 bytes, so a shifted row or column shows up.
        for (size_t i = 0; i < bytes; ++i) picture.renderedPixels[i] = uint8_t(i * 7 + i / 251);
    }
    // Builds a view with its own pattern, padding bytes included. Inside the class this method
    // hides the type of the same name, hence the ::View in the field's declaration.
    void View(int32_t width, int32_t height) {
        view.viewWidth = width;
        view.viewHeight = height;
        viewPixels.resize(ViewRowBytes(width) * size_t(height));
        for (size_t i = 0; i < viewPixels.size(); ++i) viewPixels[i] = uint8_t(i * 13 + i / 253);
        view.viewPixels = viewPixels.data();
    }
    Result Write(const char* to, int32_t mode) { return WritePicture(to, OutputFormat{}, picture, &view, mode, reporter); }
    std::vector<uint8_t> Pixels(const std::vector<uint8_t>& file) const {
        return std::vector<uint8_t>(file.begin() + 54, file.end());
    }
    void SetUp() override {
        EngineTest::SetUp();
        path = ScratchPath("saved.bmp");
    }
    std::string path;
    Picture picture;
    ::View view;
    std::vector<uint8_t> viewPixels;
    FailureRecorder reporter;
};

// Checks the 54 header bytes and the total size against a width and height. The ASSERT in here
// ends this helper but not the calling test, which is why callers assert the size themselves
// before they index into the file.
void ExpectHeaders(const std::vector<uint8_t>& file, int32_t width, int32_t height) {
    // Rows are filled up to a multiple of four bytes, and for three bytes a pixel the filling is
    // width % 4: width 63 gives 189 + 3 = 192, width 501 gives 1503 + 1 = 1504.
    const uint32_t imageBytes = uint32_t((3 * width + width % 4) * height);
    ASSERT_EQ(file.size(), 54 + imageBytes);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(U32At(file, 2), 54 + imageBytes);
    EXPECT_EQ(U32At(file, 6), 0u);
    EXPECT_EQ(U32At(file, 10), 54u);
    EXPECT_EQ(U32At(file, 14), 40u);
    EXPECT_EQ(U32At(file, 18), uint32_t(width));
    EXPECT_EQ(U32At(file, 22), uint32_t(height));
    EXPECT_EQ(U16At(file, 26), 1u);
    EXPECT_EQ(U16At(file, 28), 24u);
    EXPECT_EQ(U32At(file, 30), 0u);
    EXPECT_EQ(U32At(file, 34), imageBytes);
    EXPECT_EQ(U32At(file, 38), 2835u);
    EXPECT_EQ(U32At(file, 42), 0xFFFFFFFFu);
    EXPECT_EQ(U32At(file, 46), 0u);
    EXPECT_EQ(U32At(file, 50), 0u);
}

TEST_F(BmpWriterTest, InternalModeWritesTheWholeRenderedSquare) {
    Render(64, 10, 10);
    ASSERT_TRUE(Write(path.c_str(), saveInternal).ok());
    const auto file = ReadWholeFile(path);
    // 54 + 64 * 64 * 3: the 10 x 10 source size plays no part in this mode, and a width of 64
    // needs no padding, so the pixel bytes can be compared in one piece.
    ASSERT_EQ(file.size(), 12342u);
    ExpectHeaders(file, 64, 64);
    EXPECT_EQ(Pixels(file), std::vector<uint8_t>(picture.renderedPixels, picture.renderedPixels + 12288));
    EXPECT_TRUE(reporter.failures.empty());
}

struct Trim {
    int32_t n, sourceWidth, sourceHeight;
    TrimmedRegion region;
    size_t fileBytes;
};

void PrintTo(const Trim& t, std::ostream* out) {
    *out << t.sourceWidth << "x" << t.sourceHeight << " at N=" << t.n;
}

class BmpTrimmedTest : public BmpWriterTest, public ::testing::WithParamInterface<Trim> {};

TEST_P(BmpTrimmedTest, WritesThePicturesRegionWithZeroPadding) {
    const Trim t = GetParam();
    const TrimmedRegion r = TrimmedSaveRegion(t.n, t.sourceWidth, t.sourceHeight);
    EXPECT_EQ(r.x0, t.region.x0);
    EXPECT_EQ(r.y0, t.region.y0);
    EXPECT_EQ(r.width, t.region.width);
    EXPECT_EQ(r.height, t.region.height);

    Render(t.n, t.sourceWidth, t.sourceHeight);
    ASSERT_TRUE(Write(path.c_str(), saveTrimmed).ok());
    const auto file = ReadWholeFile(path);
    ASSERT_EQ(file.size(), t.fileBytes);
    ExpectHeaders(file, r.width, r.height);
    const size_t rowBytes = 3 * r.width + r.width % 4;
    for (int32_t i = 0; i < r.height; ++i)
        for (size_t b = 0; b < rowBytes; ++b) {
            // Row i of the file is row y0 + i of the square, with no vertical flip, and starts 3 *
            // x0 bytes in: for the 100 x 50 picture at 128 the first pixel byte comes from row 39,
            // byte 42.
            const size_t source = RenderStride(t.n) * (r.y0 + i) + 3 * r.x0 + b;
            // Bytes past 3 * width are padding and must be 0; the neighbouring rendered pixels
            // must not leak into them.
            const uint8_t expected = b < 3 * size_t(r.width) ? picture.renderedPixels[source] : 0;
            ASSERT_EQ(file[54 + i * rowBytes + b], expected) << "row " << i << " byte " << b;
        }
}

// The region is centred with halves rounded down. 100 x 50 in 128 starts at 28 / 2 = 14 and 78 / 2
// = 39; 3 x 3 in 64 starts at 61 / 2 = 30 and takes 54 + 3 * 12 = 90 bytes; 63 x 64 starts at 0
// and needs three padding bytes a row; 1000 x 1000 is cut to the whole square.
INSTANTIATE_TEST_SUITE_P(Pictures, BmpTrimmedTest,
                         ::testing::Values(Trim{128, 100, 50, {14, 39, 100, 50}, 15054},
                                           Trim{64, 3, 3, {30, 30, 3, 3}, 90},
                                           Trim{64, 63, 64, {0, 0, 63, 64}, 54 + 192 * 64},
                                           Trim{64, 1000, 1000, {0, 0, 64, 64}, 12342}),
                         [](const auto& info) {
                             const Trim& t = info.param;
                             return std::to_string(t.sourceWidth) + "x" +
                                    std::to_string(t.sourceHeight) + "AtN" + std::to_string(t.n);
                         });

TEST_F(BmpWriterTest, VisibleModeWritesTheViewWithItsPadding) {
    Render(64, 64, 64);
    // 501 is not a multiple of four, so a row is 1504 bytes and the file 54 + 1504 * 300 = 451254.
    // The view's size is independent of the 64 of the rendered square.
    View(501, 300);
    ASSERT_TRUE(Write(path.c_str(), saveVisible).ok());
    const auto file = ReadWholeFile(path);
    ASSERT_EQ(file.size(), 451254u);
    ExpectHeaders(file, 501, 300);
    // The padding in viewPixels holds pattern bytes, not zeros, and they are expected in the file
    // as they stand.
    EXPECT_EQ(Pixels(file), viewPixels);
}

TEST_F(BmpWriterTest, VisibleModeWithoutViewIsABeepAndLeavesTheFile) {
    Render(64, 64, 64);
    WriteWholeFile(path, {1, 2, 3});
    EXPECT_TRUE(Write(path.c_str(), saveVisible).Is(WriteError::noView));
    ASSERT_EQ(reporter.failures.size(), 1u);
    EXPECT_EQ(MessageOf(reporter.failures[0]).kind, ResultMessage::Kind::beep);
    EXPECT_EQ(ReadWholeFile(path), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(BmpWriterTest, ExistingFileIsReplacedWhole) {
    Render(64, 3, 3);
    WriteWholeFile(path, std::vector<uint8_t>(200, 1)); // no tail of it may stay after the 90 bytes
    EXPECT_TRUE(Write(path.c_str(), saveTrimmed).ok());
    EXPECT_EQ(ReadWholeFile(path).size(), 90u);
}

TEST_F(BmpWriterTest, FailuresAreReportedWithTheirTexts) {
    Render(64, 3, 3);
    for (const SaveFailure& c : SaveFailures(scratch.string())) {
        SCOPED_TRACE(c.path);
        reporter.failures.clear();
        EXPECT_FALSE(Write(c.path.c_str(), c.mode).ok());
        EXPECT_EQ(reporter.ErrorTexts(), std::vector<std::string>{TextWithPath(c.message, c.path.c_str())});
    }
}

TEST_F(BmpWriterTest, NothingToWriteIsSilent) {
    // saveVisible is left out here: without a view it ends in noView and a beep, as tested above.
    for (int32_t mode : {saveInternal, saveTrimmed})
        EXPECT_TRUE(Write(path.c_str(), mode).Is(WriteError::nothingToWrite)) << "no rendered picture, mode " << mode;
    Render(64, 3, 3);
    for (int32_t mode : {-1, 3}) EXPECT_TRUE(Write(path.c_str(), mode).Is(WriteError::nothingToWrite)) << mode;
    for (const Result& failure : reporter.failures) EXPECT_EQ(MessageOf(failure).kind, ResultMessage::Kind::none);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Writing as the rows are rendered gives the file of a whole render and a save: every mode
// that streams, across more than one block of rows, with a background and a shift.
struct StreamedCase {
    int32_t n, sourceWidth, sourceHeight;
    int32_t mode;
    bool background;
    RenderValues values;
};

// A picture of random plane values, target and background.
Picture StreamedPicture(const StreamedCase& c, std::mt19937& generator) {
    // The numbers are drawn in a fixed order, so a generator with the same seed and the same case
    // give the same picture. The tests below that need two equal pictures rely on this.
    Picture picture;
    picture.workSize = c.n;
    picture.sourceWidth = c.sourceWidth;
    picture.sourceHeight = c.sourceHeight;
    picture.workPlane = static_cast<float*>(AllocateZeroed(PlaneBytes(c.n)));
    picture.targetPixels = static_cast<uint8_t*>(AllocateZeroed(ColourBufferBytes(c.n)));
    picture.renderedPixels = static_cast<uint8_t*>(AllocateZeroed(RenderStride(c.n) * size_t(c.n)));
    if (c.background) picture.backgroundPixels = static_cast<uint8_t*>(AllocateZeroed(ColourBufferBytes(c.n)));
    std::uniform_real_distribution<float> value(-0.01f, 0.05f);
    for (size_t i = 0; i < size_t(c.n) * c.n; ++i) picture.workPlane[i] = value(generator);
    for (size_t i = 0; i < ColourBufferBytes(c.n); ++i) {
        picture.targetPixels[i] = uint8_t(generator());
        if (c.background) picture.backgroundPixels[i] = uint8_t(generator());
    }
    return picture;
}

TEST_F(EngineTest, RenderedWhileWrittenEqualsRenderThenSave) {
    RenderValues shifted;
    shifted.params = {300, 200, 100, -40, 70};
    shifted.additive = false;
    shifted.shiftX = 77, shifted.shiftY = 250;
    // Internal mode writes the whole square whatever the source size, so the 1 x 1 case still
    // gives 54 + 512 * 512 * 3 bytes. The trimmed width of 201 adds one padding byte a row.
    const StreamedCase cases[] = {
        {256, 256, 256, saveInternal, false, RenderValues{}},
        {256, 201, 99, saveTrimmed, true, shifted},
        {512, 300, 511, saveTrimmed, false, shifted},
        {512, 1, 1, saveInternal, true, shifted},
    };
    std::mt19937 generator(11);
    for (const StreamedCase& c : cases) {
        SCOPED_TRACE("N " + std::to_string(c.n) + ", mode " + std::to_string(c.mode));
        Picture picture = StreamedPicture(c, generator);
        const std::string streamed = ScratchPath("streamed.bmp"), saved = ScratchPath("saved.bmp");
        // The streamed write goes first, while renderedPixels is still all zeros, so it cannot
        // succeed by copying a picture rendered earlier.
        ASSERT_TRUE(
            WriteRenderedBmp(streamed.c_str(), picture, CompositeRenderer(picture, c.values), c.mode, SilentReporter()));
        ASSERT_TRUE(RenderComposite(picture, c.values, SilentReporter()));
        ASSERT_TRUE(WriteBmp(saved.c_str(), picture, nullptr, c.mode, SilentReporter()));
        EXPECT_EQ(ReadWholeFile(streamed), ReadWholeFile(saved));
    }
}

// A plane given back as it is rendered goes only once every row on a page has been read:
// with the rows shifted so the last ones rendered share pages with the first, the render is
// that of a kept plane, and the rendered picture has no plane afterwards. Rows told of one by
// one give back the whole pages under them and nothing else.
TEST_F(EngineTest, PlaneGivenBackGivesTheSameRender) {
    RenderValues shifted;
    shifted.shiftX = 5, shifted.shiftY = 1000;
    const StreamedCase c{2048, 2048, 2048, saveInternal, true, shifted};
    const auto picture = [&c] {
        std::mt19937 generator(12);
        return StreamedPicture(c, generator);
    };
    Picture kept = picture(), rendered = picture();
    ASSERT_TRUE(RenderComposite(kept, c.values, SilentReporter()));
    ASSERT_TRUE(RenderComposite(rendered, c.values, SilentReporter(), PlaneAfterRender::givenBack));
    const size_t renderedBytes = RenderStride(c.n) * size_t(c.n);
    EXPECT_TRUE(std::equal(rendered.renderedPixels, rendered.renderedPixels + renderedBytes, kept.renderedPixels));
    EXPECT_EQ(rendered.workPlane, nullptr);
#ifdef __linux__
    // Rows 1000 to 1899 of 8 KiB each hold at least two whole huge pages.
    Picture partial = picture();
    // A row is 2048 floats, 8 KiB, so 900 rows cover about 7 MiB, which holds at least two whole 2
    // MiB pages wherever the plane begins.
    PlaneRelease release(partial.workPlane, c.n);
    for (int32_t row = 1000; row < 1900; ++row) release.RowRendered(row);
    const size_t rowFloats = size_t(c.n), first = 1000 * rowFloats, last = 1900 * rowFloats;
    const float* plane = partial.workPlane;
    // A 2 MiB page holds 1 << 19 floats. Released pages read as zeros, and the random values are
    // hardly ever exactly 0, so this count comes from the release.
    EXPECT_GE(size_t(std::count(plane + first, plane + last, 0.0f)), size_t(2) << 19);
    EXPECT_TRUE(std::equal(plane, plane + first, kept.workPlane));
    EXPECT_TRUE(std::equal(plane + last, plane + rowFloats * c.n, kept.workPlane + last));
#endif
}

// The last effect's inverse row pass left to the writer gives the file of the whole effect: a
// kind the column passes filter and one that draws, a shift that wraps, a trimmed part that
// never reads some rows, on one worker and on several.
TEST_F(EngineTest, RowsLeftToTheWriterGiveTheFileOfTheWholeEffect) {
    RenderValues shifted;
    shifted.shiftX = 9, shifted.shiftY = 301;
    struct RowsLeftCase {
        StreamedCase picture;
        int32_t kind;
        int workers;
    };
    const RowsLeftCase cases[] = {
        {{512, 512, 512, saveInternal, false, shifted}, 0, 7},
        {{512, 300, 200, saveTrimmed, true, shifted}, 28, 7},
        {{256, 256, 256, saveInternal, false, RenderValues{}}, 28, 1},
        {{256, 100, 255, saveTrimmed, false, shifted}, 0, 1},
    };
    for (const RowsLeftCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + ", mode " + std::to_string(c.picture.mode) + ", workers " +
                     std::to_string(c.workers));
        SetWorkerCount(c.workers);
        const auto picture = [&c] {
            std::mt19937 generator(13);
            return StreamedPicture(c.picture, generator);
        };
        Picture whole = picture(), left = picture();
        // Each effect gets a generator of its own in its starting state. With a shared one, the
        // second effect would draw later numbers and the files could differ.
        RandomGenerator wholeRandom, leftRandom;
        ASSERT_TRUE(ApplyEffect(whole, c.kind, true, wholeRandom, SilentReporter()));
        const std::unique_ptr<InverseRowsLeft> rows =
            ApplyEffectWithRowsLeft(left, c.kind, true, leftRandom, SilentReporter());
        ASSERT_TRUE(rows);
        const std::string wholeFile = ScratchPath("whole.bmp"), leftFile = ScratchPath("left.bmp");
        ASSERT_TRUE(WriteRenderedBmp(wholeFile.c_str(), whole, CompositeRenderer(whole, c.picture.values),
                                     c.picture.mode, SilentReporter()));
        ASSERT_TRUE(WriteRenderedBmp(leftFile.c_str(), left, CompositeRenderer(left, c.picture.values),
                                     c.picture.mode, SilentReporter(), rows.get()));
        EXPECT_EQ(ReadWholeFile(leftFile), ReadWholeFile(wholeFile));
    }
    SetWorkerCount(0);
}

// A write that fails part way ends the pipeline with the failure, whoever is still rendering.
TEST_F(EngineTest, RenderedWriteToAFullDiskFails) {
    // Linux's /dev/full can be opened but fails writes with no space left, so the error comes from
    // the writing itself.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    for (int workers : {1, 7}) {
        SetWorkerCount(workers);
        std::mt19937 generator(14);
        Picture picture = StreamedPicture({512, 512, 512, saveInternal, false, RenderValues{}}, generator);
        RandomGenerator random;
        const std::unique_ptr<InverseRowsLeft> rows = ApplyEffectWithRowsLeft(picture, 0, true, random, SilentReporter());
        EXPECT_FALSE(WriteRenderedBmp("/dev/full", picture, CompositeRenderer(picture, RenderValues{}), saveInternal,
                                      SilentReporter(), rows.get()))
            << workers << " workers";
    }
    SetWorkerCount(0);
}

} // namespace
