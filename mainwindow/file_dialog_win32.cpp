/*
 * Shows the Win32 open or save dialog for bitmap files and hands back the path picked. The dialog
 * structure holds plain pointers to the filter text, the path buffer and the directory string, so
 * all three are locals that live until the call returns.
 */
#include "mainwindow/file_dialog_win32.h"

#include <commdlg.h>

#include <cstring>

namespace {

constexpr DWORD fileBufferBytes = 1000;

// "bmpﾌｧｲﾙ(*.bmp)" / "*.bmp", double-zero terminated.
struct BmpFilter {
    char text[32];
};

BmpFilter MakeBmpFilter() {
    constexpr const char pattern[] = "bmpﾌｧｲﾙ(*.bmp)_*.bmp__";
    static_assert(sizeof pattern <= sizeof(BmpFilter::text));
    BmpFilter filter{};
    std::memcpy(filter.text, pattern, sizeof pattern);
    // The first underscore parts the label from its pattern; the last two become the double zero
    // that ends the list.
    for (char& c : filter.text)
        if (c == '_') c = '\0';
    return filter;
}

} // namespace

bool RunFileDialog(HWND owner, FileDialogKind kind, const char* title,
                   const char (&initialDirectory)[directoryFieldBytes], std::string& chosen) {
    const BmpFilter filter = MakeBmpFilter();
    char file[fileBufferBytes] = {};
    const std::string directory = DirectoryText(initialDirectory);
    OPENFILENAMEA dialog{};
    // The old structure size: the dialog without the places bar, as on 32-bit systems.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.text;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = fileBufferBytes;
    dialog.lpstrInitialDir = directory.c_str();
    dialog.lpstrTitle = title;
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY;
    const BOOL chose =
        kind == FileDialogKind::open ? GetOpenFileNameA(&dialog) : GetSaveFileNameA(&dialog);
    // Cancelling and failing look alike here, a path too long for the buffer included; chosen
    // keeps its old value.
    if (!chose) return false;
    chosen = file;
    return true;
}
