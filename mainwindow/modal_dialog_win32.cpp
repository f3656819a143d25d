/*
 * Runs a modal dialog over the main window and finds the checked button in a range of ids.
 */
#include "mainwindow/modal_dialog_win32.h"

#include "mainwindow/main_window_win32.h"

int RunModalDialog(int templateId, DLGPROC procedure) {
    // Results other than 1, the -1 of a failed dialog included, become 0.
    return DialogBoxParamA(programInstance, MAKEINTRESOURCEA(templateId), handles.mainWindow,
                           procedure, 0) == 1
               ? 1
               : 0;
}

// Gives 0 when none is checked.
int LastCheckedButton(HWND dialog, int first, int last) {
    int checked = 0;
    for (int id = first; id <= last; ++id)
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) checked = id;
    return checked;
}
