/*
 * Drives the program's big buttons with the mouse and checks their state, painting, status bar
 * text and the dialogs they open. The states read back are 0 for disabled, 1 for idle, 2 for lit
 * and 3 for pressed. One program run serves the whole group, so each step starts from what the
 * last one left: the painting check needs the load button already lit by hovering, and the
 * disabled-button checks need the save button while no picture is loaded. Each dialog that opens
 * is cancelled or answered before the next step.
 */
#include <string>

#include "check_groups.h"
#include "checks.h"
#include "main_window_controls.h"
#include "window/main_window_win32.h"
#include "painting_checks.h"
#include "program_run.h"
#include "screen_capture.h"
#include "shown_texts.h"
#include "user_steps.h"
#include "window_probe.h"

namespace {

// In the window's own client coordinates, which the pointer and click helpers are given together
// with that window.
POINT Centre(HWND window) {
    const SIZE size = ClientSize(window);
    return POINT{size.cx / 2, size.cy / 2};
}

void HoverOver(HWND window) {
    const POINT centre = Centre(window);
    MovePointerTo(window, centre.x, centre.y);
}

// The mouse is captured while pressed: a release off the button still sends the command, and
// the released button decides whether the command asks for options.
void CheckReleases(const ProgramRun& run, HWND load) {
    const std::string picture = WritePatternPicture("picture.bmp", 100, 80);
    const POINT centre = Centre(load);
    const SIZE size = ClientSize(load);
    MovePointerTo(load, centre.x, centre.y);
    // The release point lies 200 pixels beyond the button's width and height, so it is outside the
    // button whatever its size.
    PressAndRelease(load, centre.x, centre.y, false, size.cx + 200, size.cy + 200, false);
    HWND open = WaitForProgramWindow(run, "#32770", Shown(WindowText::openTitle));
    Check(open != nullptr, "pressed, moved off and released: the command still runs (\"読み込み\" opens)");
    if (open) AnswerDialog(open, IDCANCEL);

    PressAndRelease(load, centre.x, centre.y, false, centre.x, centre.y, true);
    // Without a chosen file no size dialog can follow, so the rest of the check is left out.
    if (!ChooseFileName(run, Shown(WindowText::openTitle), picture)) return;
    HWND resize = WaitForProgramWindow(run, "#32770", Shown(WindowText::resizeCaption));
    Check(resize != nullptr, "pressed left, released right: the command asks for the size (\"ﾘｻｲｽﾞ\" opens)");
    if (resize) AnswerDialog(resize, IDCANCEL);
}

// Lit, then pressed (a press the button gets while lit): the frame turns from raised to sunken
// and caption and picture move one pixel right and down.
void CheckLitAndPressedPainting(const ProgramRun& run, HWND load) {
    // Relative to the main window, because the captures below show the whole window and not the
    // button alone.
    const RECT place = RectInParent(load);
    const std::string caption = BigButtonCaption(loadTargetIndex);
    SettleProgram(run.mainWindow);
    const BigButtonMarks lit = CheckBigButtonPainting(CaptureAfterRepaint(run.mainWindow), place, 2, caption);

    const POINT centre = Centre(load);
    // Posted straight to the button instead of pressed with the real mouse: the pointer stays
    // where it hovers, and the button gets the press while lit.
    PostMessageA(load, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    Check(WaitUntil([&] { return ControlState(run, load) == 3; }), "a press on the lit button: state 3");
    SettleProgram(run.mainWindow);
    const BigButtonMarks pressed = CheckBigButtonPainting(CaptureAfterRepaint(run.mainWindow), place, 3, caption);
    // The marks measured while lit are the baseline: a caption whose left top corner is at 40, 10
    // must be found at 41, 11 when pressed, with its size unchanged.
    RECT moved = lit.caption;
    OffsetRect(&moved, 1, 1);
    Check(EqualRect(&moved, &pressed.caption), "pressed: the caption one pixel right and down");
    moved = lit.picture;
    OffsetRect(&moved, 1, 1);
    Check(EqualRect(&moved, &pressed.picture), "pressed: the picture one pixel right and down");

    // Ends the press begun above. The release runs the command, so the dialog it opens has to be
    // cancelled before the main window can be used again.
    PostMessageA(load, WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    HWND open = WaitForProgramWindow(run, "#32770", Shown(WindowText::openTitle));
    Check(open != nullptr, "the release opens \"読み込み\"");
    if (open) AnswerDialog(open, IDCANCEL);
}

} // namespace

void RunBigButtonChecks() {
    WriteSettingsFixture([](Settings&) {});
    ProgramRun run;
    if (!StartAndFindMainWindow(run)) return;
    HWND statusBar = ChildWithId(run.mainWindow, statusBarId);
    HWND load = BigButton(run.mainWindow, loadTargetIndex);
    HWND save = BigButton(run.mainWindow, saveIndex);
    const std::string loadDescription = Shown(bigButtons[loadTargetIndex].description);

    HoverOver(load);
    Check(WaitUntil([&] { return ControlState(run, load) == 2; }), "hovering lights \"元画像読込\" (state 2)");
    Check(WaitUntil([&] { return TextOf(statusBar) == loadDescription; }),
          "hovering puts the description into the status bar: " + TextOf(statusBar));
    CheckLitAndPressedPainting(run, load);

    const SIZE client = ClientSize(run.mainWindow);
    MovePointerTo(run.mainWindow, client.cx / 2, client.cy / 2);
    Check(WaitUntil([&] { return ControlState(run, load) == 1; }), "leaving returns it to state 1");
    CheckText(TextOf(statusBar), loadDescription, "the description stays after leaving");

    // No picture has been loaded yet, so the save button is still disabled. CheckReleases, which
    // chooses a file, therefore comes last.
    HoverOver(save);
    // Nothing is expected to change here, so there is no condition to wait for; the program is
    // given time to react before its state is read, or a late change would be missed.
    SettleProgram(run.mainWindow);
    CheckEqual(ControlState(run, save), 0, "a disabled button does not light up");
    CheckText(TextOf(statusBar), loadDescription, "a disabled button leaves the status bar alone");
    const POINT centre = Centre(save);
    ClickAt(save, centre.x, centre.y);
    ClickAt(save, centre.x, centre.y, true);
    SettleProgram(run.mainWindow);
    CheckEqual(ControlState(run, save), 0, "a disabled button ignores clicks");
    Check(FindProgramWindow(run, "#32770", nullptr) == nullptr, "a click on a disabled button opens nothing");

    CheckReleases(run, load);
    CheckEqual(CloseProgram(run), 0, "exit code");
}
