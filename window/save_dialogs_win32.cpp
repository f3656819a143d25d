/*
 * Handles the two questions around saving: where and in which format to write, and which save mode
 * to use. The path dialog leads straight into writing the file, while the mode dialog only changes
 * the caller's variable, so the mode has to be settled before SaveAsDialog receives it.
 */
#include "window/save_dialogs_win32.h"

#include <string>

#include "window/dialog_texts_win32.h"
#include "window/window_texts.h"
#include "window/window_language.h"
#include "image/bmp_writer.h"
#include "window/dialog_paths.h"
#include "window/file_dialog_win32.h"
#include "window/modal_dialog_win32.h"
#include "window/window_steps.h"
#include "window/resources/resource_ids.h"

namespace {

constexpr int32_t lastSaveMode = saveVisible;

void StoreSaveMode(HWND dialog) {
    // The mode is the button's distance from the first id, so 1028 gives 2. With nothing checked
    // the old mode stays.
    if (const int id = LastCheckedButton(dialog, IDC_SAVE_INTERNAL, IDC_SAVE_VISIBLE))
        ChoiceOf<int32_t>(dialog) = id - IDC_SAVE_INTERNAL;
}

INT_PTR CALLBACK SaveModeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ShowDialogTexts(dialog);
        KeepChoice(dialog, lParam);
        int32_t& saveMode = ChoiceOf<int32_t>(dialog);
        // The clamp writes through the reference into the caller's variable, so a mode out of
        // range is corrected as soon as the dialog opens, even if it is then cancelled. Without it
        // the button id below could fall outside the group.
        if (saveMode < saveInternal) saveMode = saveInternal;
        if (saveMode > lastSaveMode) saveMode = lastSaveMode;
        CheckRadioButton(dialog, IDC_SAVE_INTERNAL, IDC_SAVE_VISIBLE, IDC_SAVE_INTERNAL + saveMode);
        return TRUE;
    }
    return message == WM_COMMAND && EndOnOkOrCancel(dialog, wParam, StoreSaveMode);
}

} // namespace

int SaveAsDialog(WindowState& state, HWND owner, int32_t mode) {
    Settings& settings = state.settings;
    std::string file;
    int filter = 1;
    if (!RunFileDialog(owner, FileDialogKind::save, WindowTextOf(WindowText::saveTitle, windowLanguage), settings.lastSaveDirectory, file, &filter))
        return 0;
    // The typed name and the chosen filter together settle the final name, format and bit depth.
    // From here on saved.name is used, not file.
    const SaveName saved = NameForSave(file, filter);
    OutputFormat output{saved.format, defaultPictureQuality};
    output.bitsPerChannel = saved.bitsPerChannel;
    // The folder is remembered only after a successful write.
    if (!WritePictureFile(state, saved.name.c_str(), output, mode)) return 0;
    RememberDirectory(settings.lastSaveDirectory, saved.name);
    return 1;
}

int SaveModeDialog(HWND owner, int32_t& saveMode) {
    return RunModalDialog(owner, IDD_SAVE_MODE, SaveModeDialogProc, &saveMode);
}
