#include "window/drop_files_win32.h"

#include <shellapi.h>

#include "window/user_interface.h"
#include "window/window_steps.h"
#include "window/main_window_win32.h"

namespace {

constexpr UINT droppedNameBytes = 1200;

} // namespace

void OpenDroppedFiles(HWND window, HDROP drop) {
    SetForegroundWindow(window);
    if (DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0) != 1)
        ShowErrorMessage("複数個のファイルオープンはサポートしていません。\n最初のファイルのみを開きます。");
    char name[droppedNameBytes] = {};
    DragQueryFileA(drop, 0, name, droppedNameBytes);
    if (LoadTargetAndShow(name)) EnableButtonsAfterLoad();
    DragFinish(drop);
}
