/*
 * Looks up child controls by window class and caption together; a big button's index is unchecked
 * and must be 0 to 6.
 */
#include "main_window_controls.h"

#include "controls/big_button_win32.h"
#include "controls/toggle_button_win32.h"
#include "window_probe.h"

HWND BigButton(HWND mainWindow, int index) {
    return ChildWithClassAndText(mainWindow, bigButtonClassName, bigButtons[index].caption);
}

HWND Toggle(HWND mainWindow, const char* caption) {
    return ChildWithClassAndText(mainWindow, toggleButtonClassName, caption);
}
