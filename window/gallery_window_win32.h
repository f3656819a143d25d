#pragma once
// The effect gallery's window: the picture with each effect of the list as a thumbnail,
// made on a worker thread and shown as each is finished. A click chooses that effect in the
// effect list, a double click chooses and applies it.
#include <windows.h>

#include "window/window_state.h"

// Opens it (or brings it forward, made afresh) for the picture loaded; a beep without one.
void OpenGalleryWindow(WindowState& state, HWND owner);

// The effect list's context menu at the screen point (-1, -1: under the list, as from the
// keyboard), with the entry that opens the gallery.
void ShowEffectListMenu(WindowState& state, HWND window, LPARAM screenPoint);
