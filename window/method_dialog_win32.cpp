/*
 * Lets the user choose between the forward and inverse transform direction. The caller's variable
 * is reached through the pointer kept with the dialog, and it is written only on OK, so cancel
 * leaves it as it was.
 */
#include "window/method_dialog_win32.h"

#include <windows.h>

#include "window/dialog_texts_win32.h"
#include "window/modal_dialog_win32.h"
#include "window/resources/resource_ids.h"

namespace {

void StoreDirection(HWND dialog) {
    // LastCheckedButton gives 0 when neither is checked, and the direction then stays unchanged.
    // Forward is stored as 1, inverse as 0.
    if (const int id = LastCheckedButton(dialog, IDC_FORWARD, IDC_INVERSE))
        ChoiceOf<int32_t>(dialog) = id == IDC_FORWARD ? 1 : 0;
}

INT_PTR CALLBACK MethodDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        ShowDialogTexts(dialog);
        KeepChoice(dialog, lParam);
        // The dialog opens on forward whatever direction the variable holds.
        CheckRadioButton(dialog, IDC_FORWARD, IDC_INVERSE, IDC_FORWARD);
        return TRUE;
    case WM_COMMAND:
        // The radio buttons' own commands are answered too.
        EndOnOkOrCancel(dialog, wParam, StoreDirection);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

int TransformMethodDialog(HWND owner, int32_t& transformDirection) {
    return RunModalDialog(owner, IDD_TRANSFORM_METHOD, MethodDialogProc, &transformDirection);
}
