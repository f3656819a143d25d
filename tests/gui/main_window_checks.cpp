/*
 * Compares a freshly started window with what the default settings call for: classes and captions,
 * the place of the children, first values, painted pixels and the record stored at exit. Expected
 * places come from ComputeMainWindowLayout, fed with a fixed client size and a few measures of the
 * running system, so the window has to be brought to that size before anything is compared. The
 * exe's resources are read from the file without a running window. A second set of runs then
 * checks how saved effects out of range are corrected.
 */
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>

#include "check_groups.h"
#include "checks.h"
#include "window/controls/big_button_win32.h"
#include "window/controls/toggle_button_win32.h"
#include "main_window_controls.h"
#include "window/main_window_win32.h"
#include "painting_checks.h"
#include "program_run.h"
#include "window/resources/resource_ids.h"
#include "screen_capture.h"
#include "transform/effect_kernels.h"
#include "window_probe.h"

namespace {

constexpr int clientWidth = 800;
constexpr int clientHeight = 600;

// The buffer holds the longest case: four LONG values of up to 11 characters and 8 characters
// between them make 52, plus the terminator.
std::string Describe(const RECT& r) {
    char text[64];
    std::snprintf(text, sizeof text, "(%ld, %ld) %ld x %ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return text;
}

// A layout rectangle carries a size, a RECT its far edges, which lie just outside: x 10 with width
// 40 gives right 50.
RECT AsRect(const LayoutRect& r) { return RECT{r.x, r.y, r.x + r.width, r.y + r.height}; }

// Compares in the parent's client coordinates, the ones the layout uses. A missing child is
// reported as a failure of its own and not measured; the expected place is added to the text only
// when the two differ.
void CheckPlace(HWND child, const LayoutRect& expected, const std::string& name) {
    if (!child) {
        Check(false, name + " exists");
        return;
    }
    const RECT actual = RectInParent(child), wanted = AsRect(expected);
    Check(EqualRect(&actual, &wanted), name + " at " + Describe(actual) +
                                           (EqualRect(&actual, &wanted) ? "" : " (expected " + Describe(wanted) + ")"));
}

void CheckClassesAndTitle(HWND mainWindow) {
    CheckText(ClassOf(mainWindow), "Lumivert Ver.1.3 Owner", "main window class");
    CheckText(TextOf(mainWindow), "Lumivert Ver.1.3", "main window title");
    CheckEqual(ChildrenOfClass(mainWindow, "Lumivert Ver.1.3 BigBtn").size(), 7, "big buttons of their class");
    CheckEqual(ChildrenOfClass(mainWindow, "Lumivert Ver.1.3 On Off Button").size(), 3, "toggles of their class");
    for (const char* caption : {addCaption, multiplyCaption, recordCaption})
        Check(Toggle(mainWindow, caption) != nullptr, std::string("toggle \"") + caption + "\"");
}

// Where the children belong with the default settings at the test's client size.
MainWindowLayout ExpectedLayout(HWND mainWindow) {
    // The status bar's height is measured from the live window and the scroll bars' thickness
    // asked from the system, since both vary with fonts and theme. The width and height are the
    // constants above, so the result fits the window only after SetClientSize.
    RECT statusRect{};
    GetWindowRect(ChildWithId(mainWindow, statusBarId), &statusRect);
    return ComputeMainWindowLayout(clientWidth, clientHeight, statusRect.bottom - statusRect.top,
                                   GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL),
                                   DefaultSettings());
}

void CheckLayout(HWND mainWindow) {
    HWND statusBar = ChildWithId(mainWindow, statusBarId);
    const Settings defaults = DefaultSettings();
    const MainWindowLayout layout = ExpectedLayout(mainWindow);

    CheckPlace(statusBar, layout.statusBar, "status bar");
    for (HWND bar : ChildrenOfClass(mainWindow, "ScrollBar")) {
        // SBS_HORZ is zero and cannot be tested for, so a bar without the SBS_VERT bit counts as
        // horizontal.
        const bool vertical = (GetWindowLongA(bar, GWL_STYLE) & SBS_VERT) != 0;
        CheckPlace(bar, vertical ? layout.viewScrollV : layout.viewScrollH,
                   vertical ? "vertical scroll bar" : "horizontal scroll bar");
    }
    const auto sliders = ChildrenOfClass(mainWindow, TRACKBAR_CLASSA);
    const auto boxes = ChildrenOfClass(mainWindow, "Edit");
    CheckEqual(sliders.size(), 5, "sliders");
    CheckEqual(boxes.size(), 5, "value boxes");
    // Sliders and boxes are matched to the layout by their order among the children. The double
    // limit keeps the index inside both lists when the count checked above is wrong.
    for (size_t k = 0; k < sliders.size() && k < 5; ++k)
        CheckPlace(sliders[k], layout.sliders[k], "slider " + std::to_string(k));
    for (size_t k = 0; k < boxes.size() && k < 5; ++k)
        CheckPlace(boxes[k], layout.valueBoxes[k], "value box " + std::to_string(k));
    CheckPlace(ChildWithId(mainWindow, applyValuesCommand), layout.applyValuesButton, "apply button");

    // The toggles take the first places of the two rows: one in row 1, two in row 2. The presets
    // therefore start at index 1, A at presetRow1[1] and B at presetRow1[2], and the spare buttons
    // at presetRow2[2].
    CheckPlace(Toggle(mainWindow, recordCaption), layout.presetRow1[0], recordCaption);
    CheckPlace(Toggle(mainWindow, addCaption), layout.presetRow2[0], addCaption);
    CheckPlace(Toggle(mainWindow, multiplyCaption), layout.presetRow2[1], multiplyCaption);
    for (int e = 0; e < presetCount; ++e)
        CheckPlace(ChildWithId(mainWindow, firstPresetCommand + e), layout.presetRow1[1 + e],
                   std::string("preset ") + char('A' + e));
    for (int k = 0; k < spareButtonCount; ++k)
        CheckPlace(ChildWithId(mainWindow, firstSpareButtonId + k), layout.presetRow2[2 + k],
                   "spare button " + std::to_string(k));

    // A drop-down list's window is its closed height; the 480 is the dropped list.
    HWND list = ChildWithId(mainWindow, effectListId);
    // Position and width are compared one by one, leaving out the height, which CheckPlace would
    // include.
    const RECT listRect = RectInParent(list);
    CheckEqual(listRect.left, layout.effectList.x, "effect list x");
    CheckEqual(listRect.top, layout.effectList.y, "effect list y");
    CheckEqual(listRect.right - listRect.left, layout.effectList.width, "effect list width");
    // Wine reports a selection-field height set with CB_SETITEMHEIGHT 2 higher (its edit
    // padding), and keeps its own item height in a list that is not owner-drawn.
    CheckEqual(SendMessageA(list, CB_GETITEMHEIGHT, WPARAM(-1), 0), layout.effectListItemHeight + 2,
               "effect list selection field height as Wine reports it");
    CheckEqual(SendMessageA(list, CB_GETCOUNT, 0, 0), 40, "effects in the list");

    for (size_t i = 0; i < bigButtons.size(); ++i)
        CheckPlace(BigButton(mainWindow, int(i)), BigButtonRect(bigButtons[i].slot, defaults), BigButtonCaption(int(i)));
}

void CheckInitialValues(const ProgramRun& run) {
    const auto sliders = ChildrenOfClass(run.mainWindow, TRACKBAR_CLASSA);
    const auto boxes = ChildrenOfClass(run.mainWindow, "Edit");
    struct Initial {
        int position, minimum, maximum;
        const char* shown;
    };
    // The first three boxes show the distance from the slider's maximum, not its position: 999 -
    // 499 = 500, 999 - 699 = 300 and 600 - 350 = 250. The last two run from -255 to 255 and show 0
    // in the middle.
    constexpr Initial initial[5] = {
        {499, 0, 999, "500"}, {699, 0, 999, "300"}, {350, 0, 600, "250"}, {0, -255, 255, "0"}, {0, -255, 255, "0"}};
    for (size_t k = 0; k < 5 && k < sliders.size() && k < boxes.size(); ++k) {
        const std::string name = "slider " + std::to_string(k);
        CheckEqual(SendMessageA(sliders[k], TBM_GETPOS, 0, 0), initial[k].position, name + " position");
        CheckEqual(SendMessageA(sliders[k], TBM_GETRANGEMIN, 0, 0), initial[k].minimum, name + " minimum");
        CheckEqual(SendMessageA(sliders[k], TBM_GETRANGEMAX, 0, 0), initial[k].maximum, name + " maximum");
        CheckText(TextOf(boxes[k]), initial[k].shown, "value box " + std::to_string(k));
    }
    CheckText(TextOf(ChildWithId(run.mainWindow, statusBarId)), "Lumivert Ver.1.3", "status bar text");
    // Without a picture the load button alone is in state 1; the others are in state 0.
    for (size_t i = 0; i < bigButtons.size(); ++i)
        CheckEqual(ControlState(run, BigButton(run.mainWindow, int(i))), i == loadTargetIndex ? 1 : 0,
                   std::string("state of \"") + BigButtonCaption(int(i)) + "\"");
}

// Pure blue in a button picture marks the button face: none of it reaches the screen.
void CheckButtonPictures(HWND mainWindow, const ScreenPixels& shot) {
    const RECT toolbar = RectInParent(BigButton(mainWindow, loadTargetIndex));
    // One strip across the tool bar, from the window's left edge to the right edge of the effect
    // button, with the height taken from the load button.
    const RECT allButtons{0, toolbar.top, RectInParent(BigButton(mainWindow, effectIndex)).right, toolbar.bottom};
    // Finding no blue would also be true of an empty strip, so the yellow test after it shows that
    // a picture was really drawn.
    Check(!shot.Contains(allButtons, RGB(0, 0, 255)), "no pure blue in the tool bar");
    Check(shot.Contains(allButtons, RGB(255, 255, 0)),
          std::string("the normal picture of \"") + BigButtonCaption(loadTargetIndex) + "\" is shown in colour");
}

// The exe's own resources: icon 401 and the 21 button pictures of 40 x 40 with 16 colours.
void CheckResources() {
    // Opened as a data file, the exe is mapped for its resources and none of its code runs.
    HMODULE exe = LoadLibraryExA((TestFolder() + "lumivert.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    Check(exe != nullptr, "lumivert.exe opens as a resource file");
    if (!exe) return;
    // The icon group's directory: reserved, type, count, then 14-byte entries (width, height,
    // colour count, reserved, planes, bits per pixel, size, id).
    HRSRC group = FindResourceA(exe, MAKEINTRESOURCEA(IDI_PROGRAM), MAKEINTRESOURCEA(14)); // RT_GROUP_ICON
    const auto* directory = group ? static_cast<const BYTE*>(LockResource(LoadResource(exe, group))) : nullptr;
    // The directory's header takes 6 bytes and one entry 14, hence at least 20. Byte 4 is the
    // image count, and the entry starts at byte 6 with width, height and colour count; its bits
    // per pixel are at 6 + 6 = 12. The size is tested before the bytes are read.
    Check(directory && SizeofResource(exe, group) >= 20 && directory[4] == 1 && directory[6] == 32 &&
              directory[7] == 32 && directory[8] == 16 && directory[12] == 4,
          "icon 401: one image of 32 x 32 with 16 colours");

    int pictures = 0;
    // Walks the numbers between the two names, so the picture ids have to stay consecutive.
    for (int id = IDB_LOAD_TARGET_ACTIVE; id <= IDB_RELOAD_DISABLED; ++id) {
        HRSRC found = FindResourceA(exe, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2)); // RT_BITMAP
        const auto* header = found ? static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(exe, found))) : nullptr;
        // Behind the header come 16 palette entries of 4 bytes, 64 in all, and 40 rows of 20
        // bytes, 800 in all: two pixels share a byte, and 20 needs no padding. Shorter resources
        // are not counted.
        if (header && SizeofResource(exe, found) >= sizeof *header + 64 + 800 && header->biWidth == 40 &&
            header->biHeight == 40 && header->biBitCount == 4)
            ++pictures;
    }
    CheckEqual(pictures, 21, "button pictures 301 to 321 of 40 x 40 with 16 colours");
    // The resource pointers lead into the mapped file, so it is released after the last of them
    // has been read.
    FreeLibrary(exe);
}

// A saved effect outside 0..39 is brought into it at start, selected in the list and stored.
void CheckSavedEffectClamped() {
    struct Case {
        int32_t saved, kept;
    };
    // One value above the range and one below it, each with a fresh settings file and a program
    // run of its own.
    for (const Case c : {Case{57, 39}, Case{-3, 0}}) {
        WriteSettingsFixture([&](Settings& s) { s.selectedEffect = c.saved; });
        ProgramRun run;
        if (!StartAndFindMainWindow(run)) return;
        const std::string name = "saved effect " + std::to_string(c.saved);
        CheckEqual(SendMessageA(ChildWithId(run.mainWindow, effectListId), CB_GETCURSEL, 0, 0),
                   EffectListPosition(c.kept), name + ": the list shows kind " + std::to_string(c.kept));
        CheckEqual(CloseProgram(run), 0, "exit code");
        const auto bytes = ReadFileBytes(SettingsPath());
        // A file of the wrong length counts as -1, which neither 39 nor 0 can match, so it fails
        // here without being read as a record.
        CheckEqual(bytes.size() == sizeof(Settings) ? reinterpret_cast<const Settings*>(bytes.data())->selectedEffect : -1,
                   c.kept, name + ": stored at exit");
    }
}

} // namespace

// Keeps an order the checks rely on: resize, layout, first values, then one screenshot shared by
// the painting checks. The window's outer size is taken while it still exists and compared with
// the record after closing. CheckSavedEffectClamped comes last, as it replaces the settings file
// and starts the program again.
void RunMainWindowChecks() {
    CheckResources();
    WriteSettingsFixture([](Settings&) {});
    ProgramRun run;
    if (!StartAndFindMainWindow(run)) return;
    CheckClassesAndTitle(run.mainWindow);
    Check(SetClientSize(run.mainWindow, clientWidth, clientHeight), "client area becomes 800 x 600");
    CheckLayout(run.mainWindow);
    // After the resize: with no picture the zoom buttons stay disabled.
    CheckInitialValues(run);

    // No button lit by a pointer left over it.
    const LayoutRect view = ExpectedLayout(run.mainWindow).viewArea;
    MovePointerTo(run.mainWindow, view.x + view.width / 2, view.y + view.height / 2);
    // Repaints the window and its children before the call returns, so the capture does not show a
    // button still drawn as lit.
    RedrawWindow(run.mainWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const ScreenPixels shot = CaptureAfterRepaint(run.mainWindow);
    Check(SaveAsBmp(shot, TestFolder() + "main-window.bmp"), "screenshot saved");
    CheckButtonPictures(run.mainWindow, shot);
    CheckMainWindowPainting(shot, ExpectedLayout(run.mainWindow), DefaultSettings());
    // The two buttons cover both looks: with no picture loaded, loading is enabled (1) and saving
    // disabled (0).
    CheckBigButtonPainting(shot, RectInParent(BigButton(run.mainWindow, loadTargetIndex)), 1,
                           BigButtonCaption(loadTargetIndex));
    CheckBigButtonPainting(shot, RectInParent(BigButton(run.mainWindow, saveIndex)), 0, BigButtonCaption(saveIndex));
    // With the default settings the add toggle is pressed and the multiply toggle is not, so both
    // frames are seen in one picture.
    CheckToggleFrame(shot, RectInParent(Toggle(run.mainWindow, addCaption)), true, addCaption);
    CheckToggleFrame(shot, RectInParent(Toggle(run.mainWindow, multiplyCaption)), false, multiplyCaption);

    RECT outer{};
    GetWindowRect(run.mainWindow, &outer);
    CheckEqual(CloseProgram(run), 0, "exit code");
    const auto bytes = ReadFileBytes(SettingsPath());
    if (bytes.size() == sizeof(Settings)) {
        const auto& stored = *reinterpret_cast<const Settings*>(bytes.data());
        CheckEqual(stored.windowWidth, outer.right - outer.left, "stored outer width");
        CheckEqual(stored.windowHeight, outer.bottom - outer.top, "stored outer height");
    } else {
        Check(false, "parameter.ini written at exit");
    }
    CheckSavedEffectClamped();
}
