#include "image/open_dialogs_win32.h"

#include <commdlg.h>

#include <cstring>

#include "app/settings.h"
#include "image/dialog_paths.h"
#include "image/loading.h"

namespace {

constexpr DWORD fileBufferBytes = 1000;

// Shows the dialog, loads the chosen file and remembers its folder after a successful load.
int OpenAndLoad(HWND owner, int (*load)(const char*)) {
    const BmpFilter filter = MakeBmpFilter();
    char file[fileBufferBytes] = {};
    OPENFILENAMEA dialog{};
    // The old structure size: the dialog without the places bar, as on 32-bit systems.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.text;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = fileBufferBytes;
    const std::string initialDirectory = DirectoryText(settings.lastOpenDirectory);
    dialog.lpstrInitialDir = initialDirectory.c_str();
    dialog.lpstrTitle = "読み込み";
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY;
    if (!GetOpenFileNameA(&dialog)) return 0;
    if (!load(file)) return 0;
    RememberDirectory(settings.lastOpenDirectory, file);
    return 1;
}

} // namespace

BmpFilter MakeBmpFilter() {
    constexpr const char pattern[] = "bmpﾌｧｲﾙ(*.bmp)_*.bmp__";
    static_assert(sizeof pattern <= sizeof(BmpFilter::text));
    BmpFilter filter{};
    std::memcpy(filter.text, pattern, sizeof pattern);
    for (char& c : filter.text)
        if (c == '_') c = '\0';
    return filter;
}

int OpenTargetDialog(HWND owner) { return OpenAndLoad(owner, LoadTargetAndShow); }

int OpenBackgroundDialog(HWND owner) { return OpenAndLoad(owner, LoadBackgroundAndShow); }
