// WM_CREATE: every child control of the main window, in the order the window is built.
#include <windows.h>

#include <commctrl.h>

#include <cstring>

#include "window/window_texts.h"
#include "window/window_language.h"
#include "core/wide_path_win32.h"
#include "window/controls/big_button_win32.h"
#include "window/controls/drawing_win32.h"
#include "window/controls/toggle_button_win32.h"
#include "window/main_window_win32.h"
#include "window/sliders_win32.h"
#include "window/resources/resource_ids.h"
#include "transform/effect_kernels.h"

namespace {

// For the system's own controls, visible from the start. The big buttons and toggles are created
// with WS_CHILD alone and shown by ShowWindow afterwards.
constexpr DWORD childStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

// One row of the table that CreateBigButtons works through. The handle is a pointer to a member,
// so the loop can store each window in its own named field of MainWindowHandles.
struct BigButtonDefinition {
    int slot;
    WindowText caption;
    WindowText description;
    int firstPicture; // active; normal and disabled follow
    int command;
    int32_t state;
    HWND MainWindowHandles::*handle;
};

// The rows stand in the order of creation; the place on the toolbar comes from slot, so the second
// row, with slot 4, becomes the fifth button from the left. Only the button that loads the target
// starts enabled.
const BigButtonDefinition bigButtons[] = {
    {0, WindowText::loadTarget, WindowText::loadTargetHint,
     IDB_LOAD_TARGET_ACTIVE, loadTargetCommand, bigButtonNormal, &MainWindowHandles::loadTargetButton},
    {4, WindowText::zoomIn, WindowText::zoomInHint, IDB_ZOOM_IN_ACTIVE, zoomInCommand,
     bigButtonDisabled, &MainWindowHandles::zoomInButton},
    {5, WindowText::zoomOut, WindowText::zoomOutHint, IDB_ZOOM_OUT_ACTIVE, zoomOutCommand,
     bigButtonDisabled, &MainWindowHandles::zoomOutButton},
    {1, WindowText::save, WindowText::saveHint, IDB_SAVE_ACTIVE, saveCommand,
     bigButtonDisabled, &MainWindowHandles::saveButton},
    {6, WindowText::effect, WindowText::effectHint, IDB_EFFECT_ACTIVE,
     effectCommand, bigButtonDisabled, &MainWindowHandles::effectButton},
    {2, WindowText::loadBackground, WindowText::loadBackgroundHint, IDB_LOAD_BACKGROUND_ACTIVE,
     loadBackgroundCommand, bigButtonDisabled, &MainWindowHandles::loadBackgroundButton},
    {3, WindowText::reload, WindowText::reloadHint, IDB_RELOAD_ACTIVE, reloadCommand,
     bigButtonDisabled, &MainWindowHandles::reloadButton},
};

const char* const presetCaptions[presetCount] = {"A", "B", "C", "D", "E", "F"};

// Created with no position or size, so the control takes up no space until it is moved to its
// rectangle. For a child window the menu argument carries the control's id, and parameter reaches
// the window procedure as lpCreateParams.
HWND CreateChild(HWND parent, DWORD exStyle, const char* className, const char* text, DWORD style,
                 int id = 0, void* parameter = nullptr) {
    return CreateWindowExW(exStyle, WideText(className).c_str(), WideText(text).c_str(), style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(INT_PTR(id)), programInstance, parameter);
}

// handles.font must exist by now: a null font would make the control use the system font. FALSE
// asks for no immediate redraw.
void GiveFont(const MainWindowHandles& handles, HWND control) {
    SendMessageW(control, WM_SETFONT, WPARAM(handles.font), FALSE);
}

void CreateStatusBar(MainWindowHandles& handles, HWND window) {
    handles.statusBar = CreateStatusWindowW(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM,
                                            WideText(programTitle).c_str(), window, statusBarId);
    GiveFont(handles, handles.statusBar);
    ShowWindow(handles.statusBar, SW_SHOWNORMAL);
}

// Creates the value boxes before the sliders, so their handles are already stored when ShowValue
// is called for each slider. The workspace's parameters are overwritten with the initial ones,
// which keeps them in step with the slider positions.
void CreateSlidersAndBoxes(MainWindowHandles& handles, Workspace& workspace, HWND window) {
    for (HWND& box : handles.valueBoxes) {
        box = CreateChild(window, WS_EX_CLIENTEDGE, "EDIT", "", childStyle);
        GiveFont(handles, box);
    }
    RenderParams initial = initialRenderParams;
    for (int k = 0; k < sliderCount; ++k) {
        HWND slider = CreateChild(window, 0, "msctls_trackbar32", "",
                                  childStyle | TBS_VERT | TBS_BOTH | TBS_NOTICKS);
        handles.sliders[k] = slider;
        // A reference into the workspace, so the next line changes the parameter itself and
        // TBM_SETPOS below sends the same number.
        int32_t& stored = RenderParamOf(workspace.renderParams, k);
        stored = RenderParamOf(initial, k);
        // The range goes in before the position, because a trackbar forces a position into the
        // range it has at that moment.
        SendMessageW(slider, TBM_SETRANGEMIN, TRUE, sliderRanges[k].minimum);
        SendMessageW(slider, TBM_SETRANGEMAX, TRUE, sliderRanges[k].maximum);
        // A click beside the thumb or a Page key moves the slider by one step.
        SendMessageW(slider, TBM_SETPAGESIZE, 0, 1);
        SendMessageW(slider, TBM_SETPOS, TRUE, stored);
        ShowValue(handles, workspace, k);
    }
}

void CreateEffectList(MainWindowHandles& handles, Settings& settings, HWND window) {
    // A stored number outside the table is brought to its nearest end and written back to the
    // settings: -3 becomes 0, and effectCount becomes effectCount - 1. Later uses of the setting
    // see the corrected number.
    if (settings.selectedEffect < 0) settings.selectedEffect = 0;
    if (settings.selectedEffect > effectCount - 1) settings.selectedEffect = effectCount - 1;
    handles.effectList = CreateChild(window, 0, "COMBOBOX", "",
                                     childStyle | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL,
                                     effectListId);
    GiveFont(handles, handles.effectList);
    SendMessageW(handles.effectList, CB_RESETCONTENT, 0, 0);
    // Without CBS_SORT the combo box keeps the order of adding, so a row's position equals its
    // index in the name table.
    for (const char* name : windowLanguage == Language::japanese ? effectNames : englishEffectNames)
        SendMessageW(handles.effectList, CB_ADDSTRING, 0, LPARAM(WideText(name).c_str()));
    // The setting holds an effect number, not a row, so it is converted first. The gallery's
    // ChooseInList goes the other way through effectOrder.
    SendMessageW(handles.effectList, CB_SETCURSEL, EffectListPosition(settings.selectedEffect), 0);
}

// Gives each button a heap record with its state, texts, pictures and command, passed as the
// creation parameter. The functions here keep no pointer to it; only the window handle is stored.
void CreateBigButtons(MainWindowHandles& handles, const Settings& settings, HWND window) {
    for (const BigButtonDefinition& button : bigButtons) {
        // The braces fill the record with zeros. As strncpy below copies at most one byte less
        // than each field holds, the last byte stays zero and a text that is too long is cut but
        // still terminated.
        auto* record = new BigButtonRecord{};
        record->state = button.state;
        const char* caption = WindowTextOf(button.caption, windowLanguage);
        std::strncpy(record->caption, caption, sizeof record->caption - 1);
        std::strncpy(record->description, WindowTextOf(button.description, windowLanguage), sizeof record->description - 1);
        record->activePicture = LoadButtonBitmap(button.firstPicture);
        record->normalPicture = LoadButtonBitmap(button.firstPicture + 1);
        record->disabledPicture = LoadButtonBitmap(button.firstPicture + 2);
        record->command = button.command;
        // The place is given at creation, unlike the controls from CreateChild, which start with
        // an empty rectangle.
        const LayoutRect place = BigButtonRect(button.slot, settings);
        HWND& handle = handles.*button.handle;
        // The menu argument is null, so the button has no id of its own; its command number
        // travels in the record.
        handle = CreateWindowExW(0, WideText(bigButtonClassName).c_str(),
                                         WideText(caption).c_str(), WS_CHILD, place.x, place.y,
                                         place.width, place.height, window, nullptr, programInstance, record);
        ShowWindow(handle, SW_SHOWNORMAL);
    }
}

// The start state and the command go into a heap record handed over at creation; the child id
// stays 0.
HWND CreateToggle(HWND window, const char* caption, int32_t state, int command) {
    HWND toggle = CreateChild(window, 0, toggleButtonClassName, caption, WS_CHILD, 0,
                              new ToggleRecord{state, command});
    ShowWindow(toggle, SW_SHOWNORMAL);
    return toggle;
}

// The id doubles as the command number: a click arrives at the parent as WM_COMMAND with it in the
// low word.
HWND CreatePushButton(const MainWindowHandles& handles, HWND window, const char* caption, int id) {
    HWND button = CreateChild(window, 0, "BUTTON", caption, childStyle, id);
    GiveFont(handles, button);
    return button;
}

} // namespace

// Builds the children in a fixed order. The common controls and the font come first, since the
// status bar, the sliders and each GiveFont call depend on them. CreateEffectList must precede
// later uses of selectedEffect, as it may correct that setting.
void CreateMainWindowControls(MainWindow& main, HWND window) {
    WindowState& state = main.state;
    MainWindowHandles& handles = main.handles;
    const Settings& settings = state.settings;
    handles.mainWindow = window;
    // Registers the common control classes, among them the trackbar that CreateSlidersAndBoxes
    // asks for by name.
    InitCommonControls();
    handles.font = CreateFontW(12, 0, 0, 0, 0, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                               InterfaceFontFace("ＭＳ Ｐゴシック").c_str());
    CreateStatusBar(handles, window);
    handles.viewScrollV = CreateChild(window, 0, "SCROLLBAR", "", childStyle | SBS_VERT);
    handles.viewScrollH = CreateChild(window, 0, "SCROLLBAR", "", childStyle | SBS_HORZ);
    CreateSlidersAndBoxes(handles, state.workspace, window);
    CreateEffectList(handles, state.settings, window);
    CreateBigButtons(handles, settings, window);

    // The two toggles start as opposites: with additiveComposite at 1, add gets 1 and multiply
    // gets 1 - 1 = 0; with 0 it is the reverse.
    handles.addToggle = CreateToggle(window, "＋", settings.additiveComposite, addToggleCommand);
    handles.multiplyToggle =
        CreateToggle(window, "×", 1 - settings.additiveComposite, multiplyToggleCommand);
    handles.recordToggle = CreateToggle(window, "●", 0, recordToggleCommand);

    handles.applyValuesButton = CreatePushButton(
        handles, window, WindowTextOf(WindowText::applyValues, windowLanguage), applyValuesCommand);
    // Captions, handles and commands share the index: e = 2 makes button "C" with command
    // firstPresetCommand + 2.
    for (int e = 0; e < presetCount; ++e)
        handles.presetButtons[e] = CreatePushButton(handles, window, presetCaptions[e], firstPresetCommand + e);
    for (int k = 0; k < spareButtonCount; ++k)
        handles.spareButtons[k] = CreatePushButton(handles, window, "", firstSpareButtonId + k);
}
