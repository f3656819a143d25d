#include "window/commands_win32.h"

#include <algorithm>

#include "window/window_texts.h"
#include "window/window_language.h"
#include "window/window_settings.h"
#include "window/user_interface.h"
#include "window/controls/big_button_win32.h"
#include "window/controls/toggle_button_win32.h"
#include "image/bmp_writer.h"
#include "image/brightness.h"
#include "window/open_dialogs_win32.h"
#include "window/save_dialogs_win32.h"
#include "window/workspace.h"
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

constexpr int lastPresetCommand = firstPresetCommand + presetCount - 1;

void LoadTarget(HWND window) {
    if (OpenTargetDialog(window)) EnableButtonsAfterLoad();
}

void LoadBackground(HWND window) {
    if (TargetLoaded()) OpenBackgroundDialog(window);
}

void Reload() {
    if (!TargetLoaded()) {
        DefaultBeep();
        return;
    }
    BuildBrightnessPlane();
    RenderAndShowPicture();
    SetBigButtonState(handles.reloadButton, bigButtonDisabled);
}

void Save(HWND window) {
    if (!workspace.picture.renderedPixels) return;
    if (workspace.rightButtonCommand != 1) {
        SaveAsDialog(window, saveInternal);
        return;
    }
    if (!SaveModeDialog()) return;
    if (workspace.saveMode == saveVisible && !workspace.view.viewPixels) {
        ShowErrorMessage(WindowTextOf(WindowText::nothingToSave, windowLanguage));
        return;
    }
    SaveAsDialog(window, workspace.saveMode);
}

void ApplySelectedEffect() {
    if (!TargetLoaded()) {
        DefaultBeep();
        return;
    }
    // The inverse direction holds for the one application it was chosen for.
    workspace.transformDirection = 1;
    if (workspace.rightButtonCommand == 1 && !TransformMethodDialog()) return;
    if (!ApplyEffect()) {
        DefaultBeep();
        return;
    }
    SetBigButtonState(handles.reloadButton, bigButtonNormal);
    RenderAndShowPicture();
}

void SelectEffectInList() {
    SendMessageW(handles.effectList, CB_SETCURSEL, WPARAM(EffectListPosition(settings.selectedEffect)), 0);
}

void RecallPresetIntoControls(int e) {
    RecallPreset(e);
    SetToggleState(handles.addToggle, settings.additiveComposite);
    SetToggleState(handles.multiplyToggle, 1 - settings.additiveComposite);
    SelectEffectInList();
    for (int i = 0; i < sliderCount; ++i) SetSliderValue(i, RenderParamOf(workspace.renderParams, i));
    RenderAndShowPicture();
}

void Preset(int e) {
    if (ToggleState(handles.recordToggle) != 0) {
        // "●" is a one-shot switch.
        SetToggleState(handles.recordToggle, 0);
        StorePreset(e);
        return;
    }
    RecallPresetIntoControls(e);
}

void ChooseEffect() {
    const LRESULT position = SendMessageW(handles.effectList, CB_GETCURSEL, 0, 0);
    settings.selectedEffect = effectOrder[std::clamp<LRESULT>(position, 0, effectCount - 1)];
}

} // namespace

void HandleCommand(HWND window, WPARAM wParam) {
    const int id = LOWORD(wParam);
    switch (id) {
    case loadTargetCommand: LoadTarget(window); break;
    case loadBackgroundCommand: LoadBackground(window); break;
    case zoomInCommand: ChangeZoom(+1); break;
    case zoomOutCommand: ChangeZoom(-1); break;
    case reloadCommand: Reload(); break;
    case saveCommand: Save(window); break;
    case effectCommand: ApplySelectedEffect(); break;
    case effectListId: ChooseEffect(); break;
    case applyValuesCommand: ApplyValueBoxes(); break;
    default:
        if (id >= firstPresetCommand && id <= lastPresetCommand) Preset(id - firstPresetCommand);
        break;
    }
}
