#pragma once
// What the four option dialogs share.
#include <windows.h>

// A dialog template of the program's resources, modal to owner: 1 when the
// dialog ended with 1 (OK), 0 otherwise (cancel, or it could not be shown). The procedure's
// WM_INITDIALOG gets choice, the dialog's own record of what it shows and what was chosen.
int RunModalDialog(HWND owner, int templateId, DLGPROC procedure, void* choice = nullptr);

// The choice RunModalDialog was given, kept with the dialog at WM_INITDIALOG (KeepChoice).
void KeepChoice(HWND dialog, LPARAM choice);
template <class Choice> Choice& ChoiceOf(HWND dialog) {
    return *reinterpret_cast<Choice*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// The last checked button among the ids first..last, as the dialogs read their radio
// buttons in id order; 0 when none is checked.
int LastCheckedButton(HWND dialog, int first, int last);

// A WM_COMMAND of an option dialog: OK stores the choice and ends the dialog with 1, cancel
// ends it with 0 and stores nothing. True when the command was one of the two.
bool EndOnOkOrCancel(HWND dialog, WPARAM wParam, void (*storeChoice)(HWND dialog));
