// Zooming with both buttons and the zoom dialog, and scrolling the view by line and by thumb.
#include <windows.h>

#include <cstring>
#include <string>

#include "check_groups.h"
#include "checks.h"
#include "main_window_controls.h"
#include "window/main_window_win32.h"
#include "program_run.h"
#include "window/resources/resource_ids.h"
#include "shown_texts.h"
#include "user_steps.h"
#include "window_probe.h"

namespace {

// N = 512: 64 scroll units per work-area pixel, a line of 10 pixels at zoom 0.
constexpr int lineStepAtZoom0 = 640;

// Handles belonging to the program, not to be destroyed here. A bar that was not found stays null.
struct Bars {
    HWND horizontal = nullptr;
    HWND vertical = nullptr;
};

Bars FindBars(HWND mainWindow) {
    Bars bars;
    for (HWND bar : ChildrenOfClass(mainWindow, "ScrollBar"))
        ((GetWindowLongA(bar, GWL_STYLE) & SBS_VERT) ? bars.vertical : bars.horizontal) = bar;
    // The conditional yields one of the two fields as the target: a bar with the SBS_VERT style
    // goes to vertical, any other to horizontal.
    return bars;
}

int Position(HWND bar) { return int(SendMessageA(bar, SBM_GETPOS, 0, 0)); }

// The page is the visible share of the scroll range, so it changes with the zoom and serves here
// as the sign that the scale did. It reads 0 if the call fails.
int Page(HWND bar) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_PAGE;
    GetScrollInfo(bar, SB_CTL, &info);
    return int(info.nPage);
}

// Has the reference rendered for the view as it is now, for example "640x480", so it must be asked
// for at the window size the save uses.
std::string ViewOption(const ProgramRun& run) {
    const SIZE view = ViewAreaSize(run.mainWindow);
    return std::to_string(view.cx) + "x" + std::to_string(view.cy);
}

// A left release of a zoom button; done when the horizontal bar's page has changed.
void ZoomWithLeftButton(const ProgramRun& run, const Bars& bars, int index) {
    // Read before the release: read afterwards, the page could already be the new one and the wait
    // would see no change.
    const int page = Page(bars.horizontal);
    ReleaseBigButton(run, index);
    Check(WaitUntil([&] { return Page(bars.horizontal) != page; }), std::string("\"") + BigButtonCaption(index) +
                                                                        "\" changes the view's scale");
    WaitUntilIdle(run);
}

// Saves with mode 2 chosen through the right button and compares the file with the reference for
// the same view and zoom. An empty zoom list passes no zoom option at all. The comparison is left
// out when the dialogs did not take the name.
void CheckVisibleSave(const ProgramRun& run, const std::string& picture, const std::string& name,
                      std::vector<std::string> zoom) {
    const std::string saved = InTestFolder(name);
    std::vector<std::string> options{"--save-mode", "visible", "--view", ViewOption(run)};
    options.insert(options.end(), zoom.begin(), zoom.end());
    if (SaveThroughDialogs(run, saved, 2)) Check(SameAsCli(saved, picture, options), name + " equals lumivert-cli");
}

// Returns null after a failed check, so callers test the handle before they use the dialog.
HWND OpenZoomDialog(const ProgramRun& run, int index) {
    ReleaseBigButton(run, index, true);
    const char* caption = Shown(WindowText::zoomCaption);
    HWND dialog = WaitForProgramWindow(run, "#32770", caption);
    Check(dialog != nullptr, std::string("a right release of \"") + BigButtonCaption(index) + "\" opens \"" + caption + "\"");
    return dialog;
}

// Each step builds on the state the one before left: one step in, back again, a cancelled dialog,
// a strict half, then actual size. It should end at zoom 0, which the line step in CheckScrolling
// assumes, and with strict reduction on, which RunZoomScrollChecks looks for in the settings file.
void CheckZoom(const ProgramRun& run, const Bars& bars, const std::string& picture) {
    ZoomWithLeftButton(run, bars, zoomInIndex);
    CheckVisibleSave(run, picture, "zoom-in.bmp", {"--zoom", "1"});
    TakeScreenshot(run, "zoomed-in");
    ZoomWithLeftButton(run, bars, zoomOutIndex);
    CheckVisibleSave(run, picture, "zoom-back.bmp", {});

    if (HWND dialog = OpenZoomDialog(run, zoomInIndex)) {
        const int page = Page(bars.horizontal);
        // The radio buttons' ids run in zoom order around IDC_ZOOM_ACTUAL, so the offset is the
        // zoom step: +1 is twice the size, -1 is half.
        CheckEqual(SendMessageA(GetDlgItem(dialog, IDC_ZOOM_ACTUAL + 1), BM_GETCHECK, 0, 0), BST_CHECKED,
                   "opened from \"拡大\": \"2 倍\" preselected");
        // Neither choice may stick: the next dialog opens with "厳密な縮小" unchecked.
        ClickDialogButton(dialog, IDC_ZOOM_ACTUAL + 3);
        ClickDialogButton(dialog, IDC_STRICT_REDUCTION);
        AnswerDialog(dialog, IDCANCEL);
        WaitUntilIdle(run);
        CheckEqual(Page(bars.horizontal), page, "\"拡大縮小\" cancelled: the view's scale stays");
    }
    if (HWND dialog = OpenZoomDialog(run, zoomOutIndex)) {
        CheckEqual(SendMessageA(GetDlgItem(dialog, IDC_STRICT_REDUCTION), BM_GETCHECK, 0, 0), BST_UNCHECKED,
                   "\"厳密な縮小\" unchecked after the cancel");
        CheckEqual(SendMessageA(GetDlgItem(dialog, IDC_ZOOM_ACTUAL - 1), BM_GETCHECK, 0, 0), BST_CHECKED,
                   "opened from \"縮小\": \"1/2 倍\" preselected");
        ClickDialogButton(dialog, IDC_STRICT_REDUCTION);
        ClickDialogButton(dialog, IDC_ZOOM_ACTUAL - 1);
        AnswerDialog(dialog, IDOK);
        WaitUntilIdle(run);
        CheckVisibleSave(run, picture, "strict-half.bmp", {"--zoom", "-1", "--strict-reduction"});
        TakeScreenshot(run, "strict-half");
    }
    if (HWND dialog = OpenZoomDialog(run, zoomInIndex)) {
        CheckEqual(SendMessageA(GetDlgItem(dialog, IDC_STRICT_REDUCTION), BM_GETCHECK, 0, 0), BST_CHECKED,
                   "\"厳密な縮小\" stays chosen");
        // Strict reduction is still checked here, yet the reference below goes without that
        // option: at actual size nothing is reduced, so both pictures must agree.
        ClickDialogButton(dialog, IDC_ZOOM_ACTUAL);
        AnswerDialog(dialog, IDOK);
        WaitUntilIdle(run);
        CheckVisibleSave(run, picture, "actual-size.bmp", {});
    }
}

// A click on one of a bar's arrows: the first or the last square of the bar.
void ClickArrow(HWND bar, bool last) {
    // An arrow is taken as a square as wide as the bar is thick. On a horizontal bar of 200 by 16
    // the far arrow is clicked at x = 200 - 8 = 192, y = 8; on a vertical one of 16 by 200 at x =
    // 8, y = 192.
    const SIZE size = ClientSize(bar);
    const bool vertical = size.cy > size.cx;
    const int x = vertical ? size.cx / 2 : (last ? size.cx - size.cy / 2 : size.cy / 2);
    const int y = vertical ? (last ? size.cy - size.cx / 2 : size.cx / 2) : size.cy / 2;
    ClickAt(bar, x, y);
}

// Needs the picture at zoom 0 and each bar at least 640 units short of its end, or the far arrow
// could not move a full line.
void CheckScrolling(const ProgramRun& run, const Bars& bars) {
    for (HWND bar : {bars.horizontal, bars.vertical}) {
        const std::string name = bar == bars.horizontal ? "horizontal" : "vertical";
        const int start = Position(bar);
        ClickArrow(bar, true);
        // Real clicks are handled some time after they are sent, so the position is waited for.
        // The messages sent further down return once they have been handled, so their effect is
        // checked at once.
        Check(WaitUntil([&] { return Position(bar) == start + lineStepAtZoom0; }),
              name + " bar: a click on its far arrow scrolls one line (640 units)");
        ClickArrow(bar, false);
        Check(WaitUntil([&] { return Position(bar) == start; }), name + " bar: the near arrow scrolls back");

        const UINT message = bar == bars.horizontal ? WM_HSCROLL : WM_VSCROLL;
        // The bar sends this when its thumb is released; 4000 is within reach of both thumbs.
        SendMessageA(run.mainWindow, message, MAKEWPARAM(SB_THUMBPOSITION, 4000), LPARAM(bar));
        CheckEqual(Position(bar), 4000, name + " bar: thumb released at 4000");
        // The value 100 differs from 4000, so a handler that took one of these codes for a
        // position would show.
        for (int ignored : {SB_THUMBTRACK, SB_PAGEDOWN, SB_PAGEUP})
            SendMessageA(run.mainWindow, message, MAKEWPARAM(ignored, 100), LPARAM(bar));
        CheckEqual(Position(bar), 4000, name + " bar: tracking and page codes are ignored");
    }
    TakeScreenshot(run, "scrolled");
}

} // namespace

void RunZoomScrollChecks() {
    WriteSettingsFixture([](Settings&) {});
    const std::string picture = WritePatternPicture("picture.bmp", 512, 512);
    ProgramRun run;
    if (!StartAndFindMainWindow(run)) return;
    const Bars bars = FindBars(run.mainWindow);
    // The load counts as done when the zoom button's state reaches 1, since the zoom checks need
    // that button to work.
    if (OpenThroughDialog(run, picture))
        Check(WaitUntil([&] { return ControlState(run, BigButton(run.mainWindow, zoomInIndex)) >= 1; }), "picture loaded");
    CheckZoom(run, bars, picture);
    CheckScrolling(run, bars);
    // The program is closed before the settings file is read, so that the file holds what the run
    // left behind.
    CheckEqual(CloseProgram(run), 0, "exit code");
    const auto bytes = ReadFileBytes(SettingsPath());
    // Starts at a value the check cannot accept, so a settings file that is missing or of another
    // size fails instead of passing by chance.
    int32_t strict = -1;
    if (bytes.size() == sizeof(Settings)) std::memcpy(&strict, bytes.data() + 2112, sizeof strict);
    CheckEqual(strict, 1, "strict reduction kept in parameter.ini at offset 2112");
}
