// The resize dialog: the user picks the work size N for a target picture.
#include <windows.h>

#include "window/user_interface.h"
#include "image/loading.h"
#include "window/workspace.h"
#include "window/modal_dialog_win32.h"
#include "window/resources/resource_ids.h"

namespace {

constexpr int32_t smallestWorkSize = 64;

int32_t WorkSizeOf(int buttonId) { return smallestWorkSize << (buttonId - IDC_RESIZE_FIRST); }

int ButtonOf(int32_t workSize) {
    int id = IDC_RESIZE_FIRST;
    while (id < IDC_RESIZE_LAST && WorkSizeOf(id) < workSize) ++id;
    return id;
}

void StoreWorkSize(HWND dialog) {
    if (const int id = LastCheckedButton(dialog, IDC_RESIZE_FIRST, IDC_RESIZE_LAST))
        workspace.resizeWidth = workspace.resizeHeight = WorkSizeOf(id);
}

INT_PTR CALLBACK ResizeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        const int32_t longer = workspace.resizeWidth > workspace.resizeHeight ? workspace.resizeWidth
                                                                             : workspace.resizeHeight;
        CheckRadioButton(dialog, IDC_RESIZE_FIRST, IDC_RESIZE_LAST, ButtonOf(ChooseWorkSize(longer)));
        return TRUE;
    }
    return message == WM_COMMAND && EndOnOkOrCancel(dialog, wParam, StoreWorkSize);
}

} // namespace

int RunResizeDialog() {
    return RunModalDialog(IDD_RESIZE, ResizeDialogProc);
}
