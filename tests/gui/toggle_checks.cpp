/*
 * Clicks the two composite toggles and the record toggle in the running program and checks their
 * states, their painted look and what is kept at exit. "＋" and "×" are a pair of which one is on,
 * while "●" switches by itself. States are polled through PairIs or WaitUntil; colours and frames
 * are read from screen captures taken once the program has settled. The first run ends with "×"
 * on, and a second run then has to open that way from the stored file.
 */
#include <string>

#include "check_groups.h"
#include "checks.h"
#include "main_window_controls.h"
#include "painting_checks.h"
#include "program_run.h"
#include "screen_capture.h"
#include "window_probe.h"

namespace {

struct Toggles {
    HWND add, multiply, record;
};

Toggles FindToggles(HWND mainWindow) {
    return Toggles{Toggle(mainWindow, addCaption), Toggle(mainWindow, multiplyCaption), Toggle(mainWindow, recordCaption)};
}

void Click(HWND toggle) {
    const SIZE size = ClientSize(toggle);
    ClickAt(toggle, size.cx / 2, size.cy / 2);
}

bool PairIs(const ProgramRun& run, const Toggles& t, int add, int multiply) {
    // Both states are read in the same look, so a moment in which just one of the pair has changed
    // does not pass.
    return WaitUntil([&] { return ControlState(run, t.add) == add && ControlState(run, t.multiply) == multiply; });
}

// Whether the caption of the toggle is painted in pure red, as "●" is while on.
bool CaptionIsRed(HWND mainWindow, HWND toggle) {
    SettleProgram(toggle);
    // The parent is the main window, so this rectangle has the coordinates of the capture. One
    // pixel of exact red is enough, which leaves room for blended edges.
    const RECT area = RectInParent(toggle);
    return CaptureAfterRepaint(mainWindow).Contains(area, RGB(255, 0, 0));
}

} // namespace

void RunToggleChecks() {
    WriteSettingsFixture([](Settings&) {});
    ProgramRun run;
    if (!StartAndFindMainWindow(run)) return;
    Toggles t = FindToggles(run.mainWindow);

    Check(PairIs(run, t, 1, 0), "\"＋\" starts on, \"×\" off (additive by default)");
    CheckEqual(ControlState(run, t.record), 0, "\"●\" starts off");

    Click(t.multiply);
    Check(PairIs(run, t, 0, 1), "clicking \"×\" turns it on and \"＋\" off");
    // Both are repainted: the partner too, not only the button clicked.
    SettleProgram(run.mainWindow);
    const ScreenPixels switched = CaptureAfterRepaint(run.mainWindow);
    CheckToggleFrame(switched, RectInParent(t.add), false, addCaption);
    CheckToggleFrame(switched, RectInParent(t.multiply), true, multiplyCaption);
    Click(t.multiply);
    // The expected pair already holds before the click, so without this wait the check could pass
    // before the click was handled.
    SettleProgram(run.mainWindow);
    Check(PairIs(run, t, 0, 1), "clicking \"×\" while on changes nothing");
    Click(t.add);
    Check(PairIs(run, t, 1, 0), "clicking \"＋\" switches back");
    Click(t.multiply);
    Check(PairIs(run, t, 0, 1), "and \"×\" again");

    Check(!CaptionIsRed(run.mainWindow, t.record), "\"●\" caption is not red while off");
    Click(t.record);
    Check(WaitUntil([&] { return ControlState(run, t.record) == 1; }), "clicking \"●\" turns it on");
    Check(CaptionIsRed(run.mainWindow, t.record), "\"●\" caption is red while on");
    Click(t.record);
    Check(WaitUntil([&] { return ControlState(run, t.record) == 0; }), "clicking \"●\" again turns it off");
    Check(!CaptionIsRed(run.mainWindow, t.record), "\"●\" caption is no longer red");

    const SIZE size = ClientSize(t.add);
    ClickAt(t.add, size.cx / 2, size.cy / 2, true);
    // Again the expected state is the one from before the click, so the program must have handled
    // it before the check looks.
    SettleProgram(run.mainWindow);
    Check(PairIs(run, t, 0, 1), "a right click on \"＋\" does nothing");

    CheckEqual(CloseProgram(run), 0, "exit code");
    const auto bytes = ReadFileBytes(SettingsPath());
    // A file of the wrong size gives -1, which can never equal the expected 0 and so fails the
    // check.
    CheckEqual(bytes.size() == sizeof(Settings) ? reinterpret_cast<const Settings*>(bytes.data())->additiveComposite : -1,
               0, "the multiplicative family is stored at exit");

    // No fixture is written in between: this start must read the file the first run left.
    if (!StartAndFindMainWindow(run)) return;
    // The first run's handles went with its windows, so the toggles are looked up anew.
    t = FindToggles(run.mainWindow);
    Check(PairIs(run, t, 0, 1), "the next start opens with \"×\" on");
    CheckEqual(CloseProgram(run), 0, "exit code of the second run");
}
