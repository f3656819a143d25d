// The window's save step: the overwrite question before the write, and every failure shown
// as the window shows it.
#include <filesystem>

#include "core/text_with_path.h"
#include "window/window_steps.h"
#include "support/save_failures.h"
#include "support/test_support.h"

namespace {

// Sets the workspace up by hand instead of loading a file, so that saving is tested without the
// load steps.
class WindowSaveTest : public EngineTest {
protected:
    // The base SetUp has to be called here, as this override replaces it. The path is only named,
    // not created; NothingToWriteShowsNothing counts on that.
    void SetUp() override {
        EngineTest::SetUp();
        path = ScratchPath("saved.bmp");
    }
    // A rendered 3 x 3 picture in a 64 x 64 work area.
    void RenderSmallPicture() {
        // The view is left without a bitmap, which is what makes saveVisible fail in the test
        // below.
        workspace.picture.workSize = 64;
        workspace.picture.sourceWidth = 3;
        workspace.picture.sourceHeight = 3;
        workspace.picture.renderedPixels = static_cast<uint8_t*>(AllocateZeroed(ColourBufferBytes(64)));
    }
    std::string path;
};

// The old file is longer than the new one, so bytes left over from it would show in the size. The
// trimmed 3 x 3 picture takes 54 header bytes and three rows of 9 bytes padded to 12: 54 + 36 =
// 90.
TEST_F(WindowSaveTest, ExistingFileIsOverwrittenOnlyAfterYes) {
    RenderSmallPicture();
    const std::vector<uint8_t> longer(200, 1);
    WriteWholeFile(path, longer);
    ui.overwriteAnswer = false;
    EXPECT_EQ(WritePictureFile(state, path.c_str(), OutputFormat{}, saveTrimmed), 0);
    EXPECT_EQ(ui.Texts(UiEventKind::overwriteQuestion),
              std::vector<std::string>{TextWithPath("%s は既に存在します。上書きしますか？", path.c_str())});
    EXPECT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ReadWholeFile(path), longer);

    ui.overwriteAnswer = true;
    EXPECT_EQ(WritePictureFile(state, path.c_str(), OutputFormat{}, saveTrimmed), 1);
    EXPECT_EQ(ReadWholeFile(path).size(), 90u);
}

// The beep can come only if the question was answered yes, so the test relies on that being the
// scripted default. The file must not be opened for writing before the view is checked.
TEST_F(WindowSaveTest, VisibleModeWithoutViewBeepsAfterTheQuestion) {
    RenderSmallPicture();
    WriteWholeFile(path, {1, 2, 3});
    EXPECT_EQ(WritePictureFile(state, path.c_str(), OutputFormat{}, saveVisible), 0);
    ASSERT_EQ(ui.events.size(), 2u);
    EXPECT_EQ(ui.events[0].kind, UiEventKind::overwriteQuestion);
    EXPECT_EQ(ui.events[1].kind, UiEventKind::beep);
    EXPECT_EQ(ReadWholeFile(path), (std::vector<uint8_t>{1, 2, 3}));
}

// Existence is looked up after the attempt, so a failed save that left a new file behind would
// also upset the event count.
TEST_F(WindowSaveTest, FailureIsItsOneMessageBox) {
    RenderSmallPicture();
    for (const SaveFailure& c : SaveFailures(scratch.string())) {
        SCOPED_TRACE(c.path);
        ResetUi();
        EXPECT_EQ(WritePictureFile(state, c.path.c_str(), OutputFormat{}, c.mode), 0);
        // The folder and /dev/full exist: asked first, and answered yes.
        EXPECT_EQ(ui.events.size(), std::filesystem::exists(c.path) ? 2u : 1u);
        EXPECT_EQ(ui.Texts(UiEventKind::errorMessage),
                  std::vector<std::string>{TextWithPath(c.message, c.path.c_str())});
    }
}

// First no picture with valid modes, then a picture with modes just outside the valid range.
// Neither may even beep.
TEST_F(WindowSaveTest, NothingToWriteShowsNothing) {
    for (int32_t mode : {saveInternal, saveTrimmed}) EXPECT_EQ(WritePictureFile(state, path.c_str(), OutputFormat{}, mode), 0);
    RenderSmallPicture();
    for (int32_t mode : {-1, 3}) EXPECT_EQ(WritePictureFile(state, path.c_str(), OutputFormat{}, mode), 0) << mode;
    EXPECT_TRUE(ui.events.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
