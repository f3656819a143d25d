// The sliders under the mouse, numbers typed into the value boxes, and the presets.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "check_groups.h"
#include "checks.h"
#include "window/controls/toggle_button_win32.h"
#include "main_window_controls.h"
#include "window/main_window_win32.h"
#include "program_run.h"
#include "user_steps.h"
#include "window_probe.h"

namespace {

// These index both lists of a Panel, so a slider and its value box share one number.
enum { lightnessIndex, saturationIndex, hueIndex, originalIndex, backgroundIndex };

// The handles belong to one run of the program. The lists may be indexed only after
// RunSliderPresetChecks has found five entries in both.
struct Panel {
    std::vector<HWND> sliders;
    std::vector<HWND> boxes;
};

Panel FindPanel(HWND mainWindow) {
    return Panel{ChildrenOfClass(mainWindow, TRACKBAR_CLASSA), ChildrenOfClass(mainWindow, "Edit")};
}

// TBM_GETTHUMBRECT writes into the program's memory, so the rectangle lives there.
RECT ThumbRect(const ProgramRun& run, HWND slider) {
    RECT rect{};
    // The address is valid in the program's process, not in this one. The system does not
    // translate pointers in trackbar messages, so the slider writes to it as it stands and the
    // result is fetched with ReadProcessMemory.
    void* remote = VirtualAllocEx(run.process, nullptr, sizeof rect, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    SendMessageA(slider, TBM_GETTHUMBRECT, 0, LPARAM(remote));
    ReadProcessMemory(run.process, remote, &rect, sizeof rect, nullptr);
    VirtualFreeEx(run.process, remote, 0, MEM_RELEASE);
    return rect;
}

// Joins the boxes in index order, lightness first and background last, so one comparison covers
// the whole panel, as in "0, 300, 0, 255, 0".
std::string BoxTexts(const Panel& panel) {
    std::string texts;
    for (HWND box : panel.boxes) texts += (texts.empty() ? "" : ", ") + TextOf(box);
    return texts;
}

// "明度"'s thumb dragged to the very top: the box and the view follow while dragging, the
// release renders.
void DragLightnessToTop(const ProgramRun& run, const Panel& panel) {
    HWND slider = panel.sliders[lightnessIndex];
    const RECT thumb = ThumbRect(run, slider);
    WaitUntilIdle(run);
    const std::vector<COLORREF> before = ViewAreaPixels(run.mainWindow);
    const int x = (thumb.left + thumb.right) / 2, y = (thumb.top + thumb.bottom) / 2;
    Check(PressAndHold(run, slider, x, y), "a press on the \"明度\" thumb holds it");
    for (int step = 1; step <= 4; ++step) {
        POINT at{x, y - (y + 20) * step / 4};
        ClientToScreen(slider, &at);
        SetCursorPos(at.x, at.y);
        Sleep(40); // a hand's pace; the box below is what is waited for
    }
    Check(WaitUntil([&] { return TextOf(panel.boxes[lightnessIndex]) == "999"; }),
          "while the \"明度\" thumb is dragged to the top its box shows 999");
    Check(WaitUntil([&] { return ViewAreaPixels(run.mainWindow) != before; }),
          "while the \"明度\" thumb is held the view shows the picture at the new lightness");
    TakeScreenshot(run, "lightness-held");
    Check(PointerCapture(run) == slider, "the thumb is still held after the screenshot");
    // The release renders before the thumb lets the pointer go.
    Check(ReleaseHeld(run, slider), "the released thumb lets the pointer go");
    CheckEqual(SendMessageA(slider, TBM_GETPOS, 0, 0), 0, "\"明度\" stored 0");
}

// A click in the channel moves the thumb one step; the box does not follow.
void ClickSaturationChannel(const ProgramRun& run, const Panel& panel) {
    HWND slider = panel.sliders[saturationIndex];
    const RECT thumb = ThumbRect(run, slider);
    const LRESULT before = SendMessageA(slider, TBM_GETPOS, 0, 0);
    // Press and release together: a press held on the channel repeats its step.
    ClickAt(slider, (thumb.left + thumb.right) / 2, thumb.bottom + 10);
    // Both must hold: the thumb has moved and the slider has let the pointer go. Looking at the
    // position alone could end the wait while the click is still being handled.
    WaitUntil([&] { return SendMessageA(slider, TBM_GETPOS, 0, 0) != before && PointerCapture(run) != slider; });
    WaitUntilIdle(run);
    CheckEqual(SendMessageA(slider, TBM_GETPOS, 0, 0), before + 1, "a click in \"彩度\"'s channel moves the thumb one step");
    CheckText(TextOf(panel.boxes[saturationIndex]), "300", "the box keeps its value");
}

void TypeValues(const ProgramRun& run, const Panel& panel) {
    HWND apply = ChildWithId(run.mainWindow, applyValuesCommand);
    // Setting the text does not apply it; the values are taken when the apply button is clicked.
    // The system copies WM_SETTEXT strings between processes, so no memory in the program is
    // needed here.
    SendMessageA(panel.boxes[hueIndex], WM_SETTEXT, 0, LPARAM("-40"));
    SendMessageA(panel.boxes[originalIndex], WM_SETTEXT, 0, LPARAM("300"));
    SendMessageA(panel.boxes[lightnessIndex], WM_SETTEXT, 0, LPARAM("abc"));
    ClickControl(run, apply);
    // Text without a number counts as 0, -40 is raised to 0 and 300 is lowered to 255. Saturation
    // is still 300, since its box did not follow the channel click.
    CheckText(BoxTexts(panel), "0, 300, 0, 255, 0", "typed abc, -40, 300 and applied: the boxes show what was taken");
    // A shown hue of 0 is position 600, the far end of that slider.
    CheckEqual(SendMessageA(panel.sliders[hueIndex], TBM_GETPOS, 0, 0), 600, "\"色\" slider at 600");
    // This slider holds the shown value with its sign turned, so 255 is position -255.
    CheckEqual(SendMessageA(panel.sliders[originalIndex], TBM_GETPOS, 0, 0), -255, "\"元絵\" slider at -255");

    SendMessageA(panel.boxes[originalIndex], WM_SETTEXT, 0, LPARAM("-300"));
    SendMessageA(panel.boxes[lightnessIndex], WM_SETTEXT, 0, LPARAM("12abc"));
    ClickControl(run, apply);
    // The leading digits of "12abc" count and the rest is dropped. -300 stops at -255, so this box
    // has limits on both sides of zero.
    CheckText(BoxTexts(panel), "12, 300, 0, -255, 0", "typed 12abc and -300 and applied");
}

void StoreAndRecallPreset(const ProgramRun& run, const Panel& panel) {
    HWND record = Toggle(run.mainWindow, recordCaption);
    // The third preset button, matching presets[2] in the settings file.
    HWND presetC = ChildWithId(run.mainWindow, firstPresetCommand + 2);
    ClickControl(run, record);
    Check(WaitUntil([&] { return ControlState(run, record) == 1; }), "\"●\" on");
    // With "●" on, a preset button stores the current values instead of recalling its own, and
    // that uses up the recording state.
    ClickControl(run, presetC);
    Check(WaitUntil([&] { return ControlState(run, record) == 0; }), "storing into \"C\" turns \"●\" off");

    // Lightness is moved away from the stored 12 first; otherwise a recall that did nothing would
    // pass too.
    SendMessageA(panel.boxes[lightnessIndex], WM_SETTEXT, 0, LPARAM("700"));
    ClickControl(run, ChildWithId(run.mainWindow, applyValuesCommand));
    ClickControl(run, presetC);
    CheckText(BoxTexts(panel), "12, 300, 0, -255, 0", "recalling \"C\" brings the stored values back");
}

// Relies on the default settings fixture: the steps before have stored into "C" alone, so "F"
// still holds its default values. They are left in force for ChooseNoEffectAndApply.
void RecallPresetF(const ProgramRun& run, const Panel& panel, const std::string& picture) {
    ClickControl(run, ChildWithId(run.mainWindow, firstPresetCommand + 5));
    CheckText(BoxTexts(panel), "800, 510, 570, 255, 0", "preset F's values");
    CheckEqual(ControlState(run, Toggle(run.mainWindow, multiplyCaption)), 1, "preset F: \"×\" on");
    CheckEqual(ControlState(run, Toggle(run.mainWindow, addCaption)), 0, "preset F: \"＋\" off");
    // Kind 32 stands at list position 19, "No'20 氷".
    CheckEqual(SendMessageA(ChildWithId(run.mainWindow, effectListId), CB_GETCURSEL, 0, 0), 19,
               "preset F selects its effect in the list");
    TakeScreenshot(run, "preset-f");
    const std::string saved = InTestFolder("preset-f.bmp");
    // The options name no effect, because recalling the preset selects one in the list without
    // running it.
    if (SaveThroughDialogs(run, saved))
        Check(SameAsCli(saved, picture, {"--lightness", "800", "--saturation", "510", "--hue", "570", "--original-level",
                                         "255", "--background-level", "0", "--multiply"}),
              "rendered with preset F: equals lumivert-cli with its values and --multiply");
}

// A list without a selection (-1) chooses the first effect, "No'1 ノーマル1".
void ChooseNoEffectAndApply(const ProgramRun& run, const std::string& picture) {
    HWND list = ChildWithId(run.mainWindow, effectListId);
    SendMessageA(list, CB_SETCURSEL, WPARAM(-1), 0);
    // A selection set by message raises no notification, so the one a user's choice would cause is
    // sent by hand.
    SendMessageA(run.mainWindow, WM_COMMAND, MAKEWPARAM(effectListId, CBN_SELCHANGE), LPARAM(list));
    Check(RunBigButton(run, effectIndex), "\"ルミベール\" with no list selection runs to \"完了\"");
    const std::string saved = InTestFolder("no-selection.bmp");
    // The colour values and --multiply are those left by preset F; the effect is what this step
    // adds.
    if (SaveThroughDialogs(run, saved))
        Check(SameAsCli(saved, picture, {"--lightness", "800", "--saturation", "510", "--hue", "570", "--original-level",
                                         "255", "--multiply", "--effect", "1"}),
              "no list selection applies the first effect: equals lumivert-cli --effect 1");
}

} // namespace

void RunSliderPresetChecks() {
    WriteSettingsFixture([](Settings&) {});
    // The same file is opened in the program and given to lumivert-cli as its input, so both
    // results start from equal pixels.
    const std::string picture = WritePatternPicture("picture.bmp", 160, 120);
    ProgramRun run;
    if (!StartAndFindMainWindow(run)) return;
    const Panel panel = FindPanel(run.mainWindow);
    // The steps below index the panel without checking, so a different number of controls has to
    // end the run here.
    if (panel.sliders.size() != 5 || panel.boxes.size() != 5) {
        Check(false, "five sliders and five value boxes");
        CloseProgram(run);
        return;
    }
    if (OpenThroughDialog(run, picture))
        Check(WaitUntil([&] { return ControlState(run, BigButton(run.mainWindow, saveIndex)) >= 1; }), "picture loaded");

    // The order matters: the steps share one running program, and the expected texts include what
    // earlier steps left in the boxes.
    DragLightnessToTop(run, panel);
    const std::string top = InTestFolder("lightness-top.bmp");
    if (SaveThroughDialogs(run, top))
        Check(SameAsCli(top, picture, {"--lightness", "999"}), "the release rendered: equals lumivert-cli --lightness 999");
    ClickSaturationChannel(run, panel);
    TypeValues(run, panel);
    StoreAndRecallPreset(run, panel);
    RecallPresetF(run, panel, picture);
    ChooseNoEffectAndApply(run, picture);

    CheckEqual(CloseProgram(run), 0, "exit code");
    const auto bytes = ReadFileBytes(SettingsPath());
    if (bytes.size() != sizeof(Settings)) return;
    const PresetRecord& c = reinterpret_cast<const Settings*>(bytes.data())->presets[2];
    // The record holds slider positions, not the shown numbers "12, 300, 0, -255, 0": 999 - 12 =
    // 987, 999 - 300 = 699, 600 - 0 = 600, and -255 with its sign turned is 255. The composite is
    // still additive, since "C" was stored before preset F switched to "×".
    Check(c.lightness == 987 && c.saturation == 699 && c.hue == 600 && c.originalLevel == 255 &&
              c.backgroundLevel == 0 && c.additiveComposite == 1 && c.effect == 0,
          "preset C written to parameter.ini at exit");
}
