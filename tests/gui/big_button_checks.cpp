#include <string>

#include "check_groups.h"
#include "checks.h"
#include "main_window_controls.h"
#include "mainwindow/main_window_win32.h"
#include "program_run.h"
#include "window_probe.h"

namespace {

POINT Centre(HWND window) {
    const SIZE size = ClientSize(window);
    return POINT{size.cx / 2, size.cy / 2};
}

void HoverOver(HWND window) {
    const POINT centre = Centre(window);
    MovePointerTo(window, centre.x, centre.y);
}

} // namespace

void RunBigButtonChecks() {
    WriteSettingsFixture([](Settings&) {});
    ProgramRun run;
    if (!StartAndFindMainWindow(run)) return;
    HWND statusBar = ChildWithId(run.mainWindow, statusBarId);
    HWND load = BigButton(run.mainWindow, loadTargetIndex);
    HWND save = BigButton(run.mainWindow, saveIndex);
    const std::string loadDescription = bigButtons[loadTargetIndex].description;

    HoverOver(load);
    Check(WaitUntil([&] { return ControlState(run, load) == 2; }), "hovering lights \"元画像読込\" (state 2)");
    Check(WaitUntil([&] { return TextOf(statusBar) == loadDescription; }),
          "hovering puts the description into the status bar: " + TextOf(statusBar));

    const SIZE client = ClientSize(run.mainWindow);
    MovePointerTo(run.mainWindow, client.cx / 2, client.cy / 2);
    Check(WaitUntil([&] { return ControlState(run, load) == 1; }), "leaving returns it to state 1");
    CheckText(TextOf(statusBar), loadDescription, "the description stays after leaving");

    HoverOver(save);
    SettleProgram(run.mainWindow);
    CheckEqual(ControlState(run, save), 0, "a disabled button does not light up");
    CheckText(TextOf(statusBar), loadDescription, "a disabled button leaves the status bar alone");
    const POINT centre = Centre(save);
    ClickAt(save, centre.x, centre.y);
    ClickAt(save, centre.x, centre.y, true);
    SettleProgram(run.mainWindow);
    CheckEqual(ControlState(run, save), 0, "a disabled button ignores clicks");
    Check(FindProgramWindow(run, "#32770", nullptr) == nullptr, "a click on a disabled button opens nothing");

    CheckEqual(CloseProgram(run), 0, "exit code");
}
