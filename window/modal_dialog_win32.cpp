/*
 * Runs option dialogs and gives their procedures the common steps. The choice pointer passes
 * through WM_INITDIALOG into the dialog's user slot, where the store function finds it when OK
 * arrives.
 */
#include "window/modal_dialog_win32.h"

#include "window/main_window_win32.h"

int RunModalDialog(HWND owner, int templateId, DLGPROC procedure, void* choice) {
    return DialogBoxParamW(programInstance, MAKEINTRESOURCEW(templateId), owner,
                           procedure, LPARAM(choice)) == 1
               ? 1
               : 0;
}

void KeepChoice(HWND dialog, LPARAM choice) { SetWindowLongPtrW(dialog, DWLP_USER, choice); }

// The scan does not stop at the first hit, so with several checked the highest id wins.
int LastCheckedButton(HWND dialog, int first, int last) {
    int checked = 0;
    for (int id = first; id <= last; ++id)
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) checked = id;
    return checked;
}

bool EndOnOkOrCancel(HWND dialog, WPARAM wParam, void (*storeChoice)(HWND dialog)) {
    switch (LOWORD(wParam)) {
    case IDOK:
        // Must come before EndDialog, while the buttons can still be read.
        storeChoice(dialog);
        EndDialog(dialog, 1);
        return true;
    case IDCANCEL:
        EndDialog(dialog, 0);
        return true;
    default:
        return false;
    }
}
