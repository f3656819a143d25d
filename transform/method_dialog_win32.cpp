/*
 * Runs a modal dialog that stores the chosen transform direction in the shared workspace, 1 for
 * forward and 0 for inverse; cancelling leaves it untouched.
 */
#include "transform/method_dialog_win32.h"

#include <windows.h>

#include "image/workspace.h"
#include "mainwindow/main_window_win32.h"
#include "resources/resource_ids.h"

namespace {

INT_PTR CALLBACK MethodDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        // Forward is preselected at every opening, whatever direction was stored last.
        CheckRadioButton(dialog, IDC_FORWARD, IDC_INVERSE, IDC_FORWARD);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            if (IsDlgButtonChecked(dialog, IDC_FORWARD) == BST_CHECKED) workspace.transformDirection = 1;
            if (IsDlgButtonChecked(dialog, IDC_INVERSE) == BST_CHECKED) workspace.transformDirection = 0;
            EndDialog(dialog, 1);
        } else if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, 0);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

int TransformMethodDialog() {
    // DialogBoxParamA gives -1 when the dialog can't be created, so comparing with 1 makes that
    // failure count as a cancel.
    return DialogBoxParamA(programInstance, MAKEINTRESOURCEA(IDD_TRANSFORM_METHOD), handles.mainWindow,
                           MethodDialogProc, 0) == 1
               ? 1
               : 0;
}
