#include "main_window_controls.h"

#include "window/controls/big_button_win32.h"
#include "window/controls/toggle_button_win32.h"
#include "window_probe.h"

HWND BigButton(HWND mainWindow, int index) {
    return ChildWithClassAndText(mainWindow, bigButtonClassName, bigButtons[index].caption);
}

HWND Toggle(HWND mainWindow, const char* caption) {
    return ChildWithClassAndText(mainWindow, toggleButtonClassName, caption);
}
