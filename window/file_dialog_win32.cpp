#include "window/file_dialog_win32.h"

#include <commdlg.h>

#include <string>
#include <vector>

#include "image/picture_file_wic_win32.h"

namespace {

constexpr DWORD fileBufferBytes = 1000;

// Filters as GetOpenFileNameA takes them: text and pattern pairs, each closed by a zero, and a
// zero after the last.
class Filters {
public:
    void Add(const std::string& text, const std::string& pattern) {
        list += text;
        list += '\0';
        list += pattern;
        list += '\0';
    }
    const char* Text() { return list.c_str(); } // the string's own zero closes the list

private:
    std::string list;
};

// "*.bmp;*.dib;*.png;..."
std::string PatternOf(const std::vector<std::string>& extensions) {
    std::string pattern;
    for (const std::string& extension : extensions) pattern += (pattern.empty() ? "*" : ";*") + extension;
    return pattern;
}

// The BMP filter the program always had, then every picture the system reads, then every file.
Filters OpenFilters() {
    Filters filters;
    filters.Add("bmpﾌｧｲﾙ(*.bmp)", "*.bmp");
    const std::string pictures = PatternOf(DecoderExtensions());
    if (!pictures.empty()) filters.Add("画像ﾌｧｲﾙ(" + pictures + ")", pictures);
    filters.Add("すべてのﾌｧｲﾙ(*.*)", "*.*");
    return filters;
}

// The formats of saveDialogFormats, in their order.
Filters SaveFilters() {
    Filters filters;
    filters.Add("bmpﾌｧｲﾙ(*.bmp)", "*.bmp");
    filters.Add("pngﾌｧｲﾙ(*.png)", "*.png");
    filters.Add("jpegﾌｧｲﾙ(*.jpg;*.jpeg)", "*.jpg;*.jpeg");
    filters.Add("tiffﾌｧｲﾙ(*.tif;*.tiff)", "*.tif;*.tiff");
    return filters;
}

} // namespace

bool RunFileDialog(HWND owner, FileDialogKind kind, const char* title,
                   const char (&initialDirectory)[directoryFieldBytes], std::string& chosen,
                   int* filterIndex) {
    Filters filters = kind == FileDialogKind::open ? OpenFilters() : SaveFilters();
    char file[fileBufferBytes] = {};
    const std::string directory = DirectoryText(initialDirectory);
    OPENFILENAMEA dialog{};
    // The old structure size: the dialog without the places bar, as on 32-bit systems.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filters.Text();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = fileBufferBytes;
    dialog.lpstrInitialDir = directory.c_str();
    dialog.lpstrTitle = title;
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY;
    const BOOL chose =
        kind == FileDialogKind::open ? GetOpenFileNameA(&dialog) : GetSaveFileNameA(&dialog);
    if (!chose) return false;
    chosen = file;
    if (filterIndex) *filterIndex = int(dialog.nFilterIndex);
    return true;
}
