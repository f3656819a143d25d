// The effect gallery, opened from the effect list's context menu: forty thumbnails made in
// the background, a click choosing an effect in the list, a double click applying it.
#include <string>

#include "check_groups.h"
#include "checks.h"
#include "main_window_controls.h"
#include "program_run.h"
#include "shown_texts.h"
#include "user_steps.h"
#include "window/main_window_win32.h"
#include "window_probe.h"

namespace {

// The thumbnails' grid: 128 pixels, a gap of 4, a label of 16 below each, eight a row.
POINT ThumbnailCentre(int position) {
    return POINT{4 + (position % 8) * 132 + 64, 4 + (position / 8) * 148 + 64};
}

} // namespace

void RunGalleryChecks() {
    WriteSettingsFixture([](Settings&) {});
    ProgramRun run;
    if (!StartAndFindMainWindow(run)) return;
    const std::string picture = WritePatternPicture("gallery.bmp", 300, 200);
    if (!OpenThroughDialog(run, picture)) return;
    Check(WaitUntil([&] { return ControlState(run, BigButton(run.mainWindow, saveIndex)) >= 1; }), "picture loaded");

    HWND list = ChildWithId(run.mainWindow, effectListId);
    const SIZE listSize = ClientSize(list);
    ClickAt(list, listSize.cx / 2, listSize.cy / 2, true);
    HWND menu = WaitForProgramWindow(run, "#32768", "");
    Check(menu != nullptr, "a right click on the effect list opens its menu");
    if (!menu) return;
    ClickAt(menu, 20, ClientSize(menu).cy / 2);
    // The caption loses its count once the forty thumbnails are in.
    HWND gallery = WaitForProgramWindow(run, "Lumivert Gallery", Shown(WindowText::galleryTitle));
    Check(gallery != nullptr, "the menu's entry opens the gallery and its forty thumbnails arrive");
    if (!gallery) return;
    TakeScreenshot(run, "gallery");

    const int sixth = 5; // "No'6 十字1"
    const POINT at = ThumbnailCentre(sixth);
    ClickAt(gallery, at.x, at.y);
    Check(WaitUntil([&] { return SendMessageA(list, CB_GETCURSEL, 0, 0) == sixth; }),
          "a click on the sixth thumbnail chooses \"No'6\" in the effect list");
    CheckEqual(ControlState(run, BigButton(run.mainWindow, reloadIndex)), 0, "a click applies nothing");

    const POINT third = ThumbnailCentre(2);
    ClickAt(gallery, third.x, third.y);
    ClickAt(gallery, third.x, third.y);
    Check(WaitUntil([&] { return SendMessageA(list, CB_GETCURSEL, 0, 0) == 2; }),
          "a double click on the third thumbnail chooses \"No'3\"");
    Check(WaitUntil([&] { return ControlState(run, BigButton(run.mainWindow, reloadIndex)) == 1; }),
          "and applies it: \"再読込\" is enabled");
    CheckEqual(CloseProgram(run), 0, "exit code with the gallery open");
}
