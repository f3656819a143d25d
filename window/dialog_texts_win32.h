#pragma once
// The dialog templates hold the Japanese texts; in English each is replaced as the dialog opens.
#include <windows.h>

// At WM_INITDIALOG: the caption and every control's text in the window's language.
void ShowDialogTexts(HWND dialog);
