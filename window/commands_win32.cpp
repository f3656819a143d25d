/*
 * Carries out the main window's commands: HandleCommand takes the identifier out of wParam and
 * passes control to one helper or to a function of another module. The helpers share the
 * MainWindow they are given, whose state holds the workspace and settings and whose handles name
 * the controls to keep in step. Work that needs a target picture tests for it first, and a changed
 * picture is rendered and shown once the state behind it is ready.
 */
#include "window/commands_win32.h"

#include <algorithm>

#include "window/window_texts.h"
#include "window/window_language.h"
#include "window/controls/big_button_win32.h"
#include "window/controls/toggle_button_win32.h"
#include "image/bmp_writer.h"
#include "image/brightness.h"
#include "window/open_dialogs_win32.h"
#include "window/save_dialogs_win32.h"
#include "window/main_window_win32.h"
#include "window/window_steps.h"
#include "window/sliders_win32.h"
#include "engine/slider_values.h"
#include "engine/view_geometry.h"
#include "engine/effect.h"
#include "transform/effect_kernels.h"
#include "window/method_dialog_win32.h"
#include "window/window_presets.h"

namespace {

// Inclusive, so the preset identifiers must be consecutive: with 4 presets the last is
// firstPresetCommand + 3.
constexpr int lastPresetCommand = firstPresetCommand + presetCount - 1;

void LoadTarget(MainWindow& main, HWND window) {
    if (OpenTargetDialog(main.state, window)) EnableButtonsAfterLoad(main.handles, main.state.workspace);
}

void LoadBackground(WindowState& state, HWND window) {
    if (TargetLoaded(state.workspace)) OpenBackgroundDialog(state, window);
}

// Starts again from a newly built brightness plane; the button then stays disabled until
// ApplySelectedEffect succeeds.
void Reload(MainWindow& main) {
    WindowState& state = main.state;
    if (!TargetLoaded(state.workspace)) {
        state.ui.DefaultBeep();
        return;
    }
    BuildBrightnessPlane(state);
    RenderAndShowPicture(state);
    SetBigButtonState(main.handles.reloadButton, bigButtonDisabled);
}

void Save(WindowState& state, HWND window) {
    Workspace& workspace = state.workspace;
    if (!workspace.picture.renderedPixels) return;
    // Only a rightButtonCommand of 1 brings up the choice of mode; any other value saves with
    // saveInternal at once.
    if (workspace.rightButtonCommand != 1) {
        SaveAsDialog(state, window, saveInternal);
        return;
    }
    if (!SaveModeDialog(window, workspace.saveMode)) return;
    // Tested after the dialog because the mode is known only then, and only saveVisible needs the
    // view's pixels.
    if (workspace.saveMode == saveVisible && !workspace.view.viewPixels) {
        state.ui.ShowErrorMessage(WindowTextOf(WindowText::nothingToSave, windowLanguage));
        return;
    }
    SaveAsDialog(state, window, workspace.saveMode);
}

void ApplySelectedEffect(MainWindow& main, HWND window) {
    WindowState& state = main.state;
    Workspace& workspace = state.workspace;
    if (!TargetLoaded(workspace)) {
        state.ui.DefaultBeep();
        return;
    }
    // The inverse direction holds for the one application it was chosen for.
    workspace.transformDirection = 1;
    // A false return from the dialog leaves before ApplyEffect, so the shown picture and the
    // reload button stay as they were.
    if (workspace.rightButtonCommand == 1 && !TransformMethodDialog(window, workspace.transformDirection)) return;
    if (!ApplyEffect(state)) {
        state.ui.DefaultBeep();
        return;
    }
    SetBigButtonState(main.handles.reloadButton, bigButtonNormal);
    RenderAndShowPicture(state);
}

// The list has its own order, so the effect number is turned into a position here and ChooseEffect
// goes back through effectOrder.
void SelectEffectInList(const MainWindowHandles& handles, const Settings& settings) {
    SendMessageW(handles.effectList, CB_SETCURSEL, WPARAM(EffectListPosition(settings.selectedEffect)), 0);
}

void RecallPresetIntoControls(MainWindow& main, int e) {
    WindowState& state = main.state;
    const MainWindowHandles& handles = main.handles;
    RecallPreset(state, e);
    const Settings& settings = state.settings;
    SetToggleState(handles.addToggle, settings.additiveComposite);
    // The two toggles show one setting between them: additiveComposite 1 gives 1 and 0, and 0
    // gives 0 and 1.
    SetToggleState(handles.multiplyToggle, 1 - settings.additiveComposite);
    SelectEffectInList(handles, settings);
    for (int i = 0; i < sliderCount; ++i)
        SetSliderValue(handles, state.workspace, i, RenderParamOf(state.workspace.renderParams, i));
    RenderAndShowPicture(state);
}

void Preset(MainWindow& main, int e) {
    if (ToggleState(main.handles.recordToggle) != 0) {
        // "●" is a one-shot switch.
        SetToggleState(main.handles.recordToggle, 0);
        StorePreset(main.state, e);
        return;
    }
    RecallPresetIntoControls(main, e);
}

void ChooseEffect(const MainWindowHandles& handles, Settings& settings) {
    const LRESULT position = SendMessageW(handles.effectList, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives CB_ERR, which is -1, when nothing is selected; the clamp turns that into
    // 0, the first effect of the list.
    settings.selectedEffect = effectOrder[std::clamp<LRESULT>(position, 0, effectCount - 1)];
}

} // namespace

void HandleCommand(MainWindow& main, HWND window, WPARAM wParam) {
    WindowState& state = main.state;
    // The notification code in the high word is not looked at, so every notification from the
    // effect list reads the selection again.
    const int id = LOWORD(wParam);
    switch (id) {
    case loadTargetCommand: LoadTarget(main, window); break;
    case loadBackgroundCommand: LoadBackground(state, window); break;
    case zoomInCommand: ChangeZoom(state, +1); break;
    case zoomOutCommand: ChangeZoom(state, -1); break;
    case reloadCommand: Reload(main); break;
    case saveCommand: Save(state, window); break;
    case effectCommand: ApplySelectedEffect(main, window); break;
    case effectListId: ChooseEffect(main.handles, state.settings); break;
    case applyValuesCommand: ApplyValueBoxes(main); break;
    default:
        if (id >= firstPresetCommand && id <= lastPresetCommand) Preset(main, id - firstPresetCommand);
        break;
    }
}
