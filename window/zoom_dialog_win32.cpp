// The zoom dialog "拡大縮小": a relative zoom step and the reduction mode.
#include <windows.h>

#include "window/dialog_texts_win32.h"
#include "window/main_window_win32.h"
#include "window/modal_dialog_win32.h"
#include "window/resources/resource_ids.h"

namespace {

constexpr int32_t largestStep = 8;

// 1001 is -8, 1009 "等倍" is 0, 1017 is +8.
int ButtonOf(int32_t step) { return IDC_ZOOM_ACTUAL + step; }
// The inverse of ButtonOf: button 1012 gives 1012 - 1009 = 3.
int32_t StepOf(int buttonId) { return buttonId - IDC_ZOOM_ACTUAL; }

int32_t ClampStep(int32_t step) {
    if (step < -largestStep) return -largestStep;
    if (step > largestStep) return largestStep;
    return step;
}

void StoreChoice(HWND dialog) {
    ZoomChoice& choice = ChoiceOf<ZoomChoice>(dialog);
    // An id of 0 leaves the step as it was.
    if (const int id = LastCheckedButton(dialog, IDC_ZOOM_FIRST, IDC_ZOOM_LAST)) choice.step = StepOf(id);
    choice.strictReduction = IsDlgButtonChecked(dialog, IDC_STRICT_REDUCTION) == BST_CHECKED ? 1 : 0;
}

INT_PTR CALLBACK ZoomDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        ShowDialogTexts(dialog);
        // Must come before ChoiceOf: lParam carries the address of AskZoom's local choice, which
        // the dialog's later messages need to find.
        KeepChoice(dialog, lParam);
        ZoomChoice& choice = ChoiceOf<ZoomChoice>(dialog);
        // A step outside the range would name a button outside the group: 9 would give 1018, past
        // the last one at 1017.
        choice.step = ClampStep(choice.step);
        CheckRadioButton(dialog, IDC_ZOOM_FIRST, IDC_ZOOM_LAST, ButtonOf(choice.step));
        CheckDlgButton(dialog, IDC_STRICT_REDUCTION, choice.strictReduction ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    }
    case WM_COMMAND:
        EndOnOkOrCancel(dialog, wParam, StoreChoice);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

// The dialog edits a local copy. Cancelling drops it and returns nullopt, so ChooseZoomStep leaves
// the reduction setting unchanged.
std::optional<ZoomChoice> Win32UserInterface::AskZoom(ZoomChoice shown) {
    ZoomChoice choice = shown;
    if (!RunModalDialog(handles.mainWindow, IDD_ZOOM, ZoomDialogProc, &choice)) return std::nullopt;
    return choice;
}
