// Files dropped on the window, and dragging the picture, checked in the saved files against
// lumivert-cli.exe.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "check_groups.h"
#include "checks.h"
#include "main_window_controls.h"
#include "window/main_window_win32.h"
#include "program_run.h"
#include "shown_texts.h"
#include "user_steps.h"
#include "window_probe.h"

namespace {

// The save button's state 1 (enabled) stands for a loaded picture. It tells only of the first
// load, since the button is already enabled when a later file arrives.
bool Loaded(const ProgramRun& run) { return ControlState(run, BigButton(run.mainWindow, saveIndex)) == 1; }

void CheckDrops(const ProgramRun& run, const std::string& wide, const std::string& square) {
    DropFiles(run, {wide});
    Check(WaitUntil([&] { return Loaded(run); }), "one dropped file loads: \"保存\" enabled");
    Check(FindProgramWindow(run, "#32770", programTitle) == nullptr, "one dropped file: no warning");
    const std::string dropped = InTestFolder("dropped.bmp");
    if (SaveThroughDialogs(run, dropped)) Check(SameAsCli(dropped, wide, {}), "dropped.bmp equals lumivert-cli");

    // The two pictures differ in size, 100 x 100 and 200 x 120, so loading the wrong one would
    // show in the saved file.
    DropFiles(run, {square, wide});
    HWND warning = WaitForMessageBox(run);
    Check(warning != nullptr, "two dropped files: a warning");
    if (!warning) return;
    CheckText(MessageBoxText(warning), Shown(WindowText::oneFileOnly), "the several-files warning");
    Check(GetWindow(warning, GW_OWNER) == run.mainWindow, "the warning is owned by the main window");
    AnswerDialog(warning, IDOK);
    // Loaded is already true from the first drop and cannot signal this load, so the check waits
    // for the program to go idle.
    WaitUntilIdle(run);
    const std::string first = InTestFolder("first.bmp");
    if (SaveThroughDialogs(run, first)) Check(SameAsCli(first, square, {}), "the first of the two files was loaded");
}

// The middle of the view area, in client coordinates.
POINT ViewCentre(const ProgramRun& run) {
    const SIZE view = ViewAreaSize(run.mainWindow);
    const Settings defaults = DefaultSettings();
    // The view area starts right of the panel and below the toolbar; this holds while both have
    // their default sizes.
    return POINT{defaults.panelWidth + view.cx / 2, defaults.toolbarHeight + view.cy / 2};
}

// A drag with the left button from one client point to another in a few steps.
void Drag(const ProgramRun& run, POINT from, int dx, int dy, const char* screenshot) {
    MovePointerTo(run.mainWindow, from.x, from.y);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    for (int step = 1; step <= 5; ++step) {
        // Multiplying before dividing makes the fifth step land exactly on dx, dy. For 10, 5 the
        // steps are 2,1, 4,2, 6,3, 8,4 and 10,5, and the screenshot is taken at 6,3.
        POINT at{from.x + dx * step / 5, from.y + dy * step / 5};
        ClientToScreen(run.mainWindow, &at);
        SetCursorPos(at.x, at.y);
        // Windows merges pointer moves that are not yet handled; the pause lets the program see
        // the steps one by one.
        Sleep(30);
        if (step == 3 && screenshot) TakeScreenshot(run, screenshot);
    }
    MouseButton(MOUSEEVENTF_LEFTUP);
    WaitUntilIdle(run);
}

void CheckDrag(const ProgramRun& run, const std::string& square) {
    // The 100 x 100 picture works at 128; 10 right and 5 down move it by as many pixels.
    const POINT centre = ViewCentre(run);
    // The horizontal shift wraps around at the working size: 10 to the right is 128 - 10 = 118,
    // while 5 down stays 5.
    Drag(run, centre, 10, 5, "dragging");
    const std::string dragged = InTestFolder("dragged.bmp");
    if (SaveThroughDialogs(run, dragged))
        Check(SameAsCli(dragged, square, {"--shift", "118,5"}), "dragged 10 right, 5 down: equals lumivert-cli --shift 118,5");

    // On the checkerboard left of the picture nothing moves.
    Drag(run, POINT{DefaultSettings().panelWidth + 5, centre.y}, 30, 30, nullptr);
    const std::string still = InTestFolder("still.bmp");
    // Compared with the picture as already dragged, not with an unshifted one, since the first
    // drag remains in effect.
    if (SaveThroughDialogs(run, still))
        Check(SameBytes(ReadFileBytes(still), ReadFileBytes(dragged)), "a drag started on the checkerboard shifts nothing");
}

} // namespace

void RunDragDropChecks() {
    WriteSettingsFixture([](Settings&) {});
    const std::string wide = WritePatternPicture("wide.bmp", 200, 120);
    const std::string square = WritePatternPicture("square.bmp", 100, 100);
    ProgramRun run;
    if (!StartAndFindMainWindow(run)) return;
    CheckDrops(run, wide, square);
    // Works on the square picture, which the two-file drop left loaded as the first of its names.
    CheckDrag(run, square);
    CheckEqual(CloseProgram(run), 0, "exit code");
    const auto bytes = ReadFileBytes(SettingsPath());
    // The size is compared first, so the bytes are read as Settings only when they fill the whole
    // structure. A first character of 0 means an empty string.
    Check(bytes.size() == sizeof(Settings) && reinterpret_cast<const Settings*>(bytes.data())->lastOpenDirectory[0] == 0,
          "dropped files leave lastOpenDirectory empty");
}
