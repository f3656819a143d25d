/*
 * Asks for a picture file and loads it, with one shared path for target and background. The two
 * entry points differ only in the load function they hand over.
 */
#include "window/open_dialogs_win32.h"

#include <string>

#include "window/window_texts.h"
#include "window/window_language.h"
#include "window/dialog_paths.h"
#include "window/file_dialog_win32.h"
#include "window/window_steps.h"

namespace {

// Shows the dialog, loads the chosen file and remembers its folder after a successful load.
int OpenAndLoad(WindowState& state, HWND owner, int (*load)(WindowState&, const char*)) {
    Settings& settings = state.settings;
    std::string file;
    // The last folder goes in as part of the request, and a cancelled dialog ends here with
    // nothing loaded.
    if (!RunFileDialog(owner, FileDialogKind::open, WindowTextOf(WindowText::openTitle, windowLanguage), settings.lastOpenDirectory, file))
        return 0;
    // A failed load returns before the folder is stored, so the next dialog still gets the earlier
    // one.
    if (!load(state, file.c_str())) return 0;
    RememberDirectory(settings.lastOpenDirectory, file);
    return 1;
}

} // namespace

int OpenTargetDialog(WindowState& state, HWND owner) { return OpenAndLoad(state, owner, LoadTargetAndShow); }

int OpenBackgroundDialog(WindowState& state, HWND owner) {
    return OpenAndLoad(state, owner, LoadBackgroundAndShow);
}
