// The resize dialog: the user picks the work size N for a target picture.
#include <windows.h>

#include "window/dialog_texts_win32.h"
#include "window/main_window_win32.h"
#include "image/loading.h"
#include "window/modal_dialog_win32.h"
#include "window/resources/resource_ids.h"

namespace {

constexpr int32_t smallestWorkSize = 64;

// Each button doubles the one before: 1018 gives 64, 1020 gives 64 << 2 = 256 and 1025 gives 8192.
// The ids must therefore stay consecutive.
int32_t WorkSizeOf(int buttonId) { return smallestWorkSize << (buttonId - IDC_RESIZE_FIRST); }

int ButtonOf(int32_t workSize) {
    // Stops at the first size that is not too small: 300 passes 64, 128 and 256 and lands on 512,
    // id 1021. Anything above 8192 ends on the last button.
    int id = IDC_RESIZE_FIRST;
    while (id < IDC_RESIZE_LAST && WorkSizeOf(id) < workSize) ++id;
    return id;
}

struct ResizeChoice {
    int32_t width, height;
    // Stays empty until OK is pressed with a button checked.
    std::optional<int32_t> workSize;
};

void StoreWorkSize(HWND dialog) {
    if (const int id = LastCheckedButton(dialog, IDC_RESIZE_FIRST, IDC_RESIZE_LAST))
        ChoiceOf<ResizeChoice>(dialog).workSize = WorkSizeOf(id);
}

INT_PTR CALLBACK ResizeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ShowDialogTexts(dialog);
        KeepChoice(dialog, lParam);
        const ResizeChoice& choice = ChoiceOf<ResizeChoice>(dialog);
        const int32_t longer = choice.width > choice.height ? choice.width : choice.height;
        // The longer side decides which size is preselected, so a 300 by 900 picture is judged by
        // 900.
        CheckRadioButton(dialog, IDC_RESIZE_FIRST, IDC_RESIZE_LAST, ButtonOf(ChooseWorkSize(longer)));
        return TRUE;
    }
    // Commands other than OK and cancel give FALSE, which leaves them to the system's dialog
    // handling.
    return message == WM_COMMAND && EndOnOkOrCancel(dialog, wParam, StoreWorkSize);
}

} // namespace

std::optional<int32_t> Win32UserInterface::AskWorkSize(int32_t width, int32_t height) {
    ResizeChoice choice{width, height, std::nullopt};
    if (!RunModalDialog(handles.mainWindow, IDD_RESIZE, ResizeDialogProc, &choice)) return std::nullopt;
    return choice.workSize;
}
