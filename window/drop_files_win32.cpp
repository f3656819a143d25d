/*
 * Loads the first dropped file as the target and enables the buttons if that succeeds. Dropping
 * several shows a message first.
 */
#include "window/drop_files_win32.h"

#include <shellapi.h>

#include "window/window_texts.h"
#include "window/window_language.h"
#include "core/wide_path_win32.h"

#include "window/window_steps.h"
#include "window/main_window_win32.h"

namespace {

constexpr UINT droppedNameCharacters = 1200;

} // namespace

void OpenDroppedFiles(MainWindow& main, HWND window, HDROP drop) {
    WindowState& state = main.state;
    SetForegroundWindow(window);
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) != 1)
        state.ui.ShowErrorMessage(WindowTextOf(WindowText::oneFileOnly, windowLanguage));
    wchar_t name[droppedNameCharacters] = {};
    DragQueryFileW(drop, 0, name, droppedNameCharacters);
    if (LoadTargetAndShow(state, Utf8FromWide(name).c_str())) EnableButtonsAfterLoad(main.handles, state.workspace);
    // Frees the drop's memory, so it comes after the name is copied.
    DragFinish(drop);
}
