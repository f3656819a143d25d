/*
 * Finds the main window's big buttons and toggles for the tests by window class and displayed
 * caption, so a button lookup follows the language shown.
 */
#include "main_window_controls.h"

#include "window/controls/big_button_win32.h"
#include "window/controls/toggle_button_win32.h"
#include "shown_texts.h"
#include "window_probe.h"

const char* BigButtonCaption(int index) { return Shown(bigButtons[index].caption); }

HWND BigButton(HWND mainWindow, int index) {
    return ChildWithClassAndText(mainWindow, bigButtonClassName, BigButtonCaption(index));
}

HWND Toggle(HWND mainWindow, const char* caption) {
    return ChildWithClassAndText(mainWindow, toggleButtonClassName, caption);
}
