/*
 * Loads generated BMP files as target and background pictures and checks what is left in the
 * workspace, which events the window recorded in ui, and whether the files were closed again. The
 * target load decides the work size and clears the way for a background, which is then centred in
 * that same work area. Answers to dialogs are scripted in ui before the load that asks for them.
 * Where earlier loads would add to the recorded events, ResetUi drops them first.
 */
#include <string>
#include <vector>

#include "image/loading.h"
#include "window/window_steps.h"
#include "support/pattern_files.h"

namespace {

// The window's load steps on its workspace: the view and shift reset, the dialogs, the
// messages and the order of what the window shows.
class WindowLoadingTest : public PatternFilesTest {
protected:
    // The leading :: is needed: inside the class the plain name finds this member, which takes no
    // argument and hides the free function.
    bool NoImageBuffers() const { return ::NoImageBuffers(workspace.picture); }
};

} // namespace

// Starts from a zoomed and shifted view, so that the zeros checked later can only come from the
// load.
TEST_F(WindowLoadingTest, TargetIsCentredAndTheViewReset) {
    std::vector<uint8_t> bytes = Make24BitBmp(640, 480, Pattern);
    // BMP header numbers are stored low byte first: 0x13, 0x0B is 0x0B13 = 11 * 256 + 19 = 2835.
    // The two directions get different values so that a swap would show.
    bytes[38] = 0x13, bytes[39] = 0x0B; // biXPelsPerMeter 2835
    bytes[42] = 0x12;                   // biYPelsPerMeter 18
    const std::string path = Write("wide.bmp", bytes);
    // The view size is an input of the load here: the new view origin is worked out from it.
    workspace.view.viewWidth = 500;
    workspace.view.viewHeight = 400;
    workspace.view.zoomExponent = 2;
    workspace.shiftX = 7;
    workspace.shiftY = 9;
    const int filesBefore = OpenFileCount();

    ASSERT_EQ(LoadTargetAndShow(state, path.c_str()), 1);
    EXPECT_EQ(OpenFileCount(), filesBefore);
    EXPECT_EQ(workspace.picture.workSize, 1024);
    EXPECT_EQ(workspace.picture.sourceWidth, 640);
    EXPECT_EQ(workspace.picture.sourceHeight, 480);
    EXPECT_EQ(workspace.picture.targetXPelsPerMeter, 2835);
    EXPECT_EQ(workspace.picture.targetYPelsPerMeter, 18);
    // The margins are half of what the picture leaves free: (1024 - 640) / 2 = 192 and (1024 -
    // 480) / 2 = 272.
    EXPECT_EQ(PictureLeft(1024, 640), 192);
    EXPECT_EQ(PictureBottom(1024, 480), 272);
    ExpectPlaced(workspace.picture.targetPixels, 1024, 640, 480);
    EXPECT_EQ(workspace.view.zoomExponent, 0);
    EXPECT_EQ(workspace.shiftX, 0);
    EXPECT_EQ(workspace.shiftY, 0);
    // The view's middle is put on the middle of the work area: 512 - 500 / 2 = 262 and 512 - 400 /
    // 2 = 312 at zoom 0.
    EXPECT_EQ(workspace.view.viewX, 262.0);
    EXPECT_EQ(workspace.view.viewY, 312.0);
    // Index 272 * 1024 + 192 is the picture's first pixel in its lowest row, just inside both
    // margins.
    EXPECT_GT(workspace.picture.workPlane[272 * 1024 + 192], 0.0f); // brightness built
    EXPECT_FALSE(workspace.picture.backgroundPixels);
}

// Compares the whole log, so an added, missing or reordered event fails. Each of the four steps is
// bracketed by the wait cursor with its text and the arrow with the done text; the view is
// invalidated once, after the last step.
TEST_F(WindowLoadingTest, SuccessfulTargetLoadShowsEachStepInOrder) {
    const std::string path = PatternFile("steps.bmp", 3, 3);
    ASSERT_EQ(LoadTargetAndShow(state, path.c_str()), 1);
    const std::vector<std::string> expected = {
        "wait",  "progress メモリを割り当てています。", "arrow", "status 完了",
        "wait",  "progress 変換対象画像として " + path + " を読み込んでいます。",
        "arrow", "status 完了",
        "wait",  "progress 変換対象数値データを作成しています。", "arrow", "status 完了",
        "wait",  "progress 表示用バッファをレンダリングしています。", "arrow", "status 完了",
        "invalidate",
    };
    EXPECT_EQ(EventLog(), expected);
    // Events 0 to 3 belong to the allocation and event 4 is the second "wait", so 5 is the reading
    // text. Its format and path are recorded apart as well as joined in the log.
    const UiEvent& reading = ui.events[5];
    EXPECT_EQ(reading.format, "変換対象画像として %s を読み込んでいます。");
    EXPECT_EQ(reading.path, path);
}

// Accepts a work size smaller than the picture, which makes the margins negative: (256 - 640) / 2
// = -192 and (256 - 480) / 2 = -112. The load must then skip that many picture columns and rows
// instead of writing outside the buffer.
TEST_F(WindowLoadingTest, RightClickResizeCropsAboutTheCentre) {
    const std::string path = PatternFile("wide.bmp", 640, 480);
    workspace.rightButtonCommand = 1;
    ui.resizeDialogResult = 1;
    ui.resizeChoice = 256;
    ASSERT_EQ(LoadTargetAndShow(state, path.c_str()), 1);
    // The dialog is given the size read from the file, before the crop.
    EXPECT_EQ(ui.resizeShownWidth, 640);
    EXPECT_EQ(ui.resizeShownHeight, 480);
    EXPECT_EQ(workspace.picture.workSize, 256);
    // The source size stays the file's even when part of the picture is cut off; ExpectPlaced
    // below relies on it to find the same margins.
    EXPECT_EQ(workspace.picture.sourceWidth, 640);
    // Work-area columns 0..255 and rows 0..255 hold picture columns 192..447, rows 112..367.
    const uint8_t* first = workspace.picture.targetPixels;
    // Three bytes a pixel and 256 pixels a row: row 255, column 255 is the last pixel of the
    // buffer.
    const uint8_t* last = workspace.picture.targetPixels + 3 * (255 * 256 + 255);
    const Bgr a = Pattern(192, 112), b = Pattern(447, 367);
    // Pixels lie in the buffer as blue, green, red. They are widened to int so that a mismatch
    // prints as numbers.
    EXPECT_EQ((std::vector<int>{first[0], first[1], first[2]}), (std::vector<int>{a.b, a.g, a.r}));
    EXPECT_EQ((std::vector<int>{last[0], last[1], last[2]}), (std::vector<int>{b.b, b.g, b.r}));
    ExpectPlaced(workspace.picture.targetPixels, 256, 640, 480);
}

// The resize dialog comes after the file is opened but before the old picture is given up, so
// cancelling has to close the file and touch nothing else.
TEST_F(WindowLoadingTest, CancelledResizeLeavesEverythingAsItWas) {
    const std::string first = PatternFile("first.bmp", 100, 50);
    const std::string second = PatternFile("second.bmp", 300, 300);
    const std::string background = Write("back.bmp", Make24BitBmp(20, 20, Grey));
    workspace.view.viewWidth = 80;
    workspace.view.viewHeight = 60;
    ASSERT_EQ(LoadTargetAndShow(state, first.c_str()), 1);
    ASSERT_EQ(LoadBackgroundAndShow(state, background.c_str()), 1);
    // Set after the two loads, since a successful target load resets the view and the shift.
    workspace.view.zoomExponent = 1;
    workspace.view.viewX = 3.5;
    workspace.view.viewY = 4.5;
    workspace.shiftX = 5;
    // Keeps the buffers' addresses, so the comparisons below also catch a buffer that was released
    // and allocated anew with equal contents.
    const Buffers before = BuffersOf(workspace.picture);
    const int filesBefore = OpenFileCount();

    // Set only now, so that the first target loads without the dialog.
    workspace.rightButtonCommand = 1;
    ui.resizeDialogResult = 0;
    ResetUi();
    EXPECT_EQ(LoadTargetAndShow(state, second.c_str()), 0);
    EXPECT_EQ(OpenFileCount(), filesBefore);
    EXPECT_EQ(ui.Count(UiEventKind::resizeDialog), 1);
    // Cancelling returns 0 like a failure but is not reported as an error.
    EXPECT_EQ(ui.Count(UiEventKind::errorMessage), 0);
    EXPECT_EQ(workspace.picture.workSize, 128);
    EXPECT_EQ(workspace.picture.sourceWidth, 100);
    EXPECT_EQ(workspace.picture.sourceHeight, 50);
    EXPECT_EQ(workspace.picture.workPlane, before.workPlane);
    EXPECT_EQ(workspace.picture.targetPixels, before.targetPixels);
    EXPECT_EQ(workspace.picture.renderedPixels, before.renderedPixels);
    EXPECT_EQ(workspace.picture.backgroundPixels, before.backgroundPixels);
    EXPECT_EQ(workspace.view.zoomExponent, 1);
    EXPECT_EQ(workspace.view.viewX, 3.5);
    EXPECT_EQ(workspace.view.viewY, 4.5);
    EXPECT_EQ(workspace.shiftX, 5);
    ExpectPlaced(workspace.picture.targetPixels, 128, 100, 50);
}

// Once decoding starts there is no way back to the old picture: its buffers are already gone when
// the error is found. Both files have valid headers of 200 x 100, so the failure comes after the
// new size is taken over.
TEST_F(WindowLoadingTest, DecodingFailuresDiscardTheOldPictureFirst) {
    struct Case { const char* name; std::vector<uint8_t> bytes; const char* message; };
    BmpFields twoBits;
    twoBits.width = 200;
    twoBits.height = 100;
    twoBits.bitCount = 2;
    // A row of 200 pixels at 2 bits is 50 bytes, padded to a multiple of four: 52, for 100 rows.
    twoBits.pixels.assign(100 * 52, 0);
    std::vector<uint8_t> cutShort = Make24BitBmp(200, 100, Pattern);
    // Rows are 200 * 3 = 600 bytes, so losing 10 leaves just the last row incomplete.
    cutShort.resize(cutShort.size() - 10);
    const Case cases[] = {
        {"two-bits.bmp", MakeBmp(twoBits), "bitcount=2 この画像形式はサポートしていません。"},
        {"cut.bmp", cutShort, "%s はデータが途中で切れています。"},
    };
    for (const Case& c : cases) {
        // The second case must start without the sizes and missing buffers that the first one
        // leaves.
        ResetWorkspace();
        ResetUi();
        const std::string old = PatternFile("old.bmp", 30, 30);
        const std::string background = Write("back.bmp", Make24BitBmp(20, 20, Grey));
        ASSERT_EQ(LoadTargetAndShow(state, old.c_str()), 1);
        ASSERT_EQ(LoadBackgroundAndShow(state, background.c_str()), 1);
        const std::string path = Write(c.name, c.bytes);
        bool discardedBeforeMessage = false;
        // Looks at the workspace at the moment the message is shown; after the load returns, the
        // order of the discard and the message could no longer be told.
        ui.onEvent = [&](const UiEvent& event) {
            if (event.kind == UiEventKind::errorMessage)
                discardedBeforeMessage = !workspace.picture.backgroundPixels && workspace.picture.workSize == 256;
        };
        const int filesBefore = OpenFileCount();
        // Clears the events of the two good loads. The check depends on ResetUi leaving onEvent in
        // place.
        ResetUi();

        EXPECT_EQ(LoadTargetAndShow(state, path.c_str()), 0) << c.name;
        // The callback holds references to locals of this round, so it is removed before they go
        // out of scope.
        ui.onEvent = nullptr;
        EXPECT_EQ(OpenFileCount(), filesBefore) << c.name;
        EXPECT_TRUE(discardedBeforeMessage) << c.name;
        EXPECT_EQ(ui.Texts(UiEventKind::errorMessage),
                  std::vector<std::string>{TextWithPath(c.message, path.c_str())});
        // The sizes of the failed file remain although no buffer does, so a work size above 0 does
        // not mean that a picture is loaded.
        EXPECT_TRUE(NoImageBuffers()) << c.name;
        EXPECT_EQ(workspace.picture.workSize, 256) << c.name;
        EXPECT_EQ(workspace.picture.sourceWidth, 200) << c.name;
        EXPECT_EQ(workspace.picture.sourceHeight, 100) << c.name;
        // The message is followed by "done", and the view is refreshed without a picture.
        const std::vector<std::string> log = EventLog();
        // Guards the subtractions below: size() is unsigned and would wrap round for a shorter
        // log.
        ASSERT_GE(log.size(), 4u);
        EXPECT_EQ(log[log.size() - 4], "message " + TextWithPath(c.message, path.c_str()));
        EXPECT_EQ(log[log.size() - 3], "arrow");
        EXPECT_EQ(log[log.size() - 2], "status 完了");
        EXPECT_EQ(log.back(), "invalidate");
    }
}

// The background adds no brightness step: its log has three steps where a target load has four.
TEST_F(WindowLoadingTest, BackgroundIsCentredInTheCurrentWorkArea) {
    const std::string target = Write("target.bmp", Make24BitBmp(200, 200, Grey));
    const std::string background = PatternFile("back.bmp", 50, 50);
    ASSERT_EQ(LoadTargetAndShow(state, target.c_str()), 1);
    ResetUi();
    const int filesBefore = OpenFileCount();
    ASSERT_EQ(LoadBackgroundAndShow(state, background.c_str()), 1);
    EXPECT_EQ(OpenFileCount(), filesBefore);
    EXPECT_EQ(workspace.picture.workSize, 256);
    EXPECT_EQ(workspace.picture.sourceWidth, 200); // the background's size is not kept
    EXPECT_EQ(PictureLeft(256, 50), 103);  // columns and rows 103..152
    ExpectPlaced(workspace.picture.backgroundPixels, 256, 50, 50);
    const std::vector<std::string> expected = {
        "wait",  "progress メモリを割り当てています。", "arrow", "status 完了",
        "wait",  "progress 背景画像として " + background + " を読み込んでいます。",
        "arrow", "status 完了",
        "wait",  "progress 表示用バッファをレンダリングしています。", "arrow", "status 完了",
        "invalidate",
    };
    EXPECT_EQ(EventLog(), expected);
}

// Both entry points refuse before anything is shown or allocated; the two calls give one beep each
// and no wait cursor.
TEST_F(WindowLoadingTest, BackgroundNeedsATarget) {
    const std::string background = PatternFile("back.bmp", 50, 50);
    EXPECT_EQ(LoadBackgroundAndShow(state, background.c_str()), 0);
    EXPECT_EQ(LoadBackgroundImage(state, background.c_str()), 0);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"beep", "beep"}));
    EXPECT_TRUE(NoImageBuffers());
    EXPECT_EQ(workspace.picture.workSize, 0);
}

TEST_F(WindowLoadingTest, BackgroundFailures) {
    const std::string target = PatternFile("target.bmp", 60, 60);
    const std::string background = PatternFile("back.bmp", 50, 50);
    std::vector<uint8_t> cutShort = Make24BitBmp(50, 50, Pattern);
    // A row is 50 * 3 = 150 bytes padded to 152, so the missing byte is padding of the last row.
    // The colours are complete, yet the file still counts as cut short.
    cutShort.resize(cutShort.size() - 1);
    const std::string cut = Write("cut.bmp", cutShort);
    const std::string missing = ScratchPath("missing.bmp");
    ASSERT_EQ(LoadTargetAndShow(state, target.c_str()), 1);
    ASSERT_EQ(LoadBackgroundAndShow(state, background.c_str()), 1);
    // Kept for comparing addresses only; the buffer it points to is released by the failing load
    // further down.
    const uint8_t* oldBackground = workspace.picture.backgroundPixels;
    const int filesBefore = OpenFileCount();

    // A file that cannot be opened keeps the old background.
    EXPECT_EQ(LoadBackgroundAndShow(state, missing.c_str()), 0);
    EXPECT_EQ(workspace.picture.backgroundPixels, oldBackground);
    // Bad pixel data leaves none; the target stays and the view is refreshed.
    ResetUi();
    EXPECT_EQ(LoadBackgroundAndShow(state, cut.c_str()), 0);
    EXPECT_FALSE(workspace.picture.backgroundPixels);
    EXPECT_TRUE(TargetLoaded(workspace));
    EXPECT_EQ(OpenFileCount(), filesBefore);
    EXPECT_EQ(ui.Count(UiEventKind::errorMessage), 1);
    EXPECT_EQ(ui.Count(UiEventKind::invalidateView), 1);
}
