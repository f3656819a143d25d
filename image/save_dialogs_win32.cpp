/*
 * Asks for a save mode and a file name in modal dialogs and passes the name to the BMP writer.
 * SaveModeDialog leaves its choice in workspace.saveMode, while SaveAsDialog takes the mode as an
 * argument, so the caller carries it from one to the other. The directory is remembered only after
 * a successful write.
 */
#include "image/save_dialogs_win32.h"

#include <commdlg.h>

#include <string>

#include "app/settings.h"
#include "image/bmp_writer.h"
#include "image/dialog_paths.h"
#include "image/open_dialogs_win32.h"
#include "image/workspace.h"
#include "mainwindow/main_window_win32.h"
#include "resources/resource_ids.h"

namespace {

constexpr DWORD fileBufferBytes = 1000;
constexpr int32_t lastSaveMode = saveVisible;

INT_PTR CALLBACK SaveModeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        // The stored mode is brought into range first, because the button to check is found by
        // adding it to IDC_SAVE_INTERNAL. The three button ids must therefore be consecutive and
        // in the order of SaveMode.
        if (workspace.saveMode < saveInternal) workspace.saveMode = saveInternal;
        if (workspace.saveMode > lastSaveMode) workspace.saveMode = lastSaveMode;
        CheckRadioButton(dialog, IDC_SAVE_INTERNAL, IDC_SAVE_VISIBLE, IDC_SAVE_INTERNAL + workspace.saveMode);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        // The choice is stored only on OK, so Cancel keeps the mode the dialog opened with.
        for (int32_t mode = saveInternal; mode <= lastSaveMode; ++mode)
            if (IsDlgButtonChecked(dialog, IDC_SAVE_INTERNAL + mode) == BST_CHECKED) {
                workspace.saveMode = mode;
                break;
            }
        EndDialog(dialog, 1);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

int SaveAsDialog(HWND owner, int32_t mode) {
    const BmpFilter filter = MakeBmpFilter();
    // The dialog reads this buffer as its initial file name, so it must start as an empty string.
    char file[fileBufferBytes] = {};
    OPENFILENAMEA dialog{};
    // The old structure size: the dialog without the places bar, as on 32-bit systems.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.text;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = fileBufferBytes;
    const std::string initialDirectory = DirectoryText(settings.lastSaveDirectory);
    dialog.lpstrInitialDir = initialDirectory.c_str();
    dialog.lpstrTitle = "名前を付けて保存";
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY;
    // Zero covers both a cancelled dialog and one that failed, such as a path too long for the
    // buffer.
    if (!GetSaveFileNameA(&dialog)) return 0;
    const std::string name = WithBmpExtension(file);
    if (!WriteBmpFile(name.c_str(), mode)) return 0;
    RememberDirectory(settings.lastSaveDirectory, name);
    return 1;
}

int SaveModeDialog() {
    // DialogBoxParamA gives -1 when the dialog cannot be created; comparing with 1 counts that as
    // a cancel.
    return DialogBoxParamA(programInstance, MAKEINTRESOURCEA(IDD_SAVE_MODE), handles.mainWindow,
                           SaveModeDialogProc, 0) == 1
               ? 1
               : 0;
}
