/*
 * Checks that the program stores its window rectangle at exit and uses it at the next start,
 * pulled back onto the screen where needed. The steps communicate through the settings file: a
 * fixture or a closing program writes it, and CheckOpensAt starts a new run that reads it. Each
 * run must therefore be closed before the file is examined or the next run begins.
 */
#include <string>

#include "window/window_placement.h"
#include "check_groups.h"
#include "checks.h"
#include "main_window_controls.h"
#include "program_run.h"
#include "user_steps.h"
#include "window_probe.h"

namespace {

RECT OuterRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Takes the position from whatever settings file is in place, so the caller prepares that first.
// Closing the run writes the file again, which is why each case in RunPlacementChecks sets up its
// own fixture.
void CheckOpensAt(const std::string& what, int x, int y, int width, int height) {
    ProgramRun run;
    if (!StartAndFindMainWindow(run)) return;
    const RECT r = OuterRect(run.mainWindow);
    Check(r.left == x && r.top == y && r.right - r.left == width && r.bottom - r.top == height,
          what + ": opens at (" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") " +
              std::to_string(r.right - r.left) + " x " + std::to_string(r.bottom - r.top));
    CloseProgram(run);
}

// Both buttons must show the state in the same poll; the result is false if that does not happen
// before WaitUntil gives up.
bool ZoomButtonsAre(const ProgramRun& run, int state) {
    return WaitUntil([&] {
        return ControlState(run, BigButton(run.mainWindow, zoomInIndex)) == state &&
               ControlState(run, BigButton(run.mainWindow, zoomOutIndex)) == state;
    });
}

// Minimised, the view has no area and loses its bitmap, so the zoom buttons go off; restored,
// they come back with the picture. A window closed while minimised stores where the system
// put it, and the next start brings it back onto the screen.
void CheckMinimised() {
    WriteSettingsFixture([](Settings&) {});
    ProgramRun run;
    if (!StartAndFindMainWindow(run)) return;
    const std::string picture = WritePatternPicture("placement.bmp", 120, 90);
    if (!OpenThroughDialog(run, picture)) return;
    Check(ZoomButtonsAre(run, 1), "a loaded picture enables both zoom buttons");

    ShowWindow(run.mainWindow, SW_MINIMIZE);
    Check(WaitUntil([&] { return IsIconic(run.mainWindow) != 0; }), "the window is minimised");
    Check(ZoomButtonsAre(run, 0), "minimised: both zoom buttons disabled");
    ShowWindow(run.mainWindow, SW_RESTORE);
    Check(ZoomButtonsAre(run, 1), "restored: both zoom buttons enabled again");

    ShowWindow(run.mainWindow, SW_MINIMIZE);
    WaitUntil([&] { return IsIconic(run.mainWindow) != 0; });
    // The program is left to settle before its rectangle is read, because that rectangle is
    // compared exactly with the one stored at exit.
    SettleProgram(run.mainWindow);
    const RECT minimised = OuterRect(run.mainWindow);
    CheckEqual(CloseProgram(run), 0, "exit code when closed minimised");
    const auto bytes = ReadFileBytes(SettingsPath());
    // The pointer looks into bytes and is null when the size is wrong, which fails the next check
    // and ends the function before it is dereferenced.
    const auto* stored = bytes.size() == sizeof(Settings) ? reinterpret_cast<const Settings*>(bytes.data()) : nullptr;
    Check(stored && stored->windowX == minimised.left && stored->windowY == minimised.top &&
              stored->windowWidth == minimised.right - minimised.left &&
              stored->windowHeight == minimised.bottom - minimised.top,
          "closed minimised: the minimised rectangle is stored " + std::to_string(minimised.left) + ", " +
              std::to_string(minimised.top) + " " + std::to_string(minimised.right - minimised.left) + " x " +
              std::to_string(minimised.bottom - minimised.top));
    if (!stored) return;
    Settings reopened = *stored;
    // The expected rectangle comes from ClampWindowToScreen applied to a copy of the stored
    // settings, since the place the system gives a minimised window is not fixed here.
    ClampWindowToScreen(reopened, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    CheckOpensAt("reopened after closing minimised", reopened.windowX, reopened.windowY, reopened.windowWidth,
                 reopened.windowHeight);
}

} // namespace

void RunPlacementChecks() {
    WriteSettingsFixture([](Settings&) {});
    ProgramRun run;
    if (!StartAndFindMainWindow(run)) return;
    // SWP_NOZORDER makes the null second argument irrelevant. The wait below compares edges, so
    // 120 + 700 and 90 + 500 become 820 and 590.
    SetWindowPos(run.mainWindow, nullptr, 120, 90, 700, 500, SWP_NOZORDER);
    Check(WaitUntil([&] {
              const RECT r = OuterRect(run.mainWindow);
              return r.left == 120 && r.top == 90 && r.right == 820 && r.bottom == 590;
          }),
          "the window moves to (120, 90) 700 x 500");
    CheckEqual(CloseProgram(run), 0, "exit code");
    const auto bytes = ReadFileBytes(SettingsPath());
    if (bytes.size() == sizeof(Settings)) {
        const auto& stored = *reinterpret_cast<const Settings*>(bytes.data());
        CheckEqual(stored.windowX, 120, "stored windowX");
        CheckEqual(stored.windowY, 90, "stored windowY");
        CheckEqual(stored.windowWidth, 700, "stored windowWidth");
        CheckEqual(stored.windowHeight, 500, "stored windowHeight");
    } else {
        Check(false, "parameter.ini written at exit");
    }
    CheckOpensAt("the moved window reopens at its place", 120, 90, 700, 500);

    // Saved rectangles off the 1280 x 1024 screen or too small are brought back at start.
    struct Saved {
        const char* what;
        int x, y, width, height;
        int openX, openY, openWidth, openHeight;
    };
    // Only the offending part changes: x = 5000 becomes 0 while y = 50 stays, and x = -200 is kept
    // because 400 of the 600 pixels remain visible. The minimised rectangle loses both its place
    // and its size.
    constexpr Saved cases[] = {
        {"left edge beyond the screen", 5000, 50, 640, 480, 0, 50, 640, 480},
        {"partly off the left edge", -200, 10, 600, 400, -200, 10, 600, 400},
        {"saved while minimised", -32000, -32000, 160, 28, 0, 0, 600, 400},
    };
    for (const Saved& c : cases) {
        WriteSettingsFixture([&](Settings& s) {
            s.windowX = c.x;
            s.windowY = c.y;
            s.windowWidth = c.width;
            s.windowHeight = c.height;
        });
        CheckOpensAt(c.what, c.openX, c.openY, c.openWidth, c.openHeight);
    }
    CheckMinimised();
}
