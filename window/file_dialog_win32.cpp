#include "window/file_dialog_win32.h"

#include <commdlg.h>

#include <string>
#include <vector>

#include "window/window_texts.h"
#include "window/window_language.h"
#include "core/wide_path_win32.h"
#include "image/picture_file_wic_win32.h"
#include "window/dialog_paths.h"

namespace {

constexpr DWORD fileBufferCharacters = 1000;

// Filters as GetOpenFileNameW takes them: text and pattern pairs, each closed by a zero, and a
// zero after the last.
class Filters {
public:
    void Add(const std::string& text, const std::string& pattern) {
        list += WideText(text);
        list += L'\0';
        list += WideText(pattern);
        list += L'\0';
    }
    const wchar_t* Text() { return list.c_str(); } // the string's own zero closes the list

private:
    std::wstring list;
};

const char* Shown(WindowText text) { return WindowTextOf(text, windowLanguage); }

// "*.bmp;*.dib;*.png;..."
std::string PatternOf(const std::vector<std::string>& extensions) {
    std::string pattern;
    for (const std::string& extension : extensions) pattern += (pattern.empty() ? "*" : ";*") + extension;
    return pattern;
}

// The BMP filter the program always had, then every picture the system reads, then every file.
Filters OpenFilters() {
    Filters filters;
    filters.Add(Shown(WindowText::bmpFilter), "*.bmp");
    const std::string pictures = PatternOf(DecoderExtensions());
    if (!pictures.empty()) filters.Add(Shown(WindowText::pictureFilter) + std::string("(") + pictures + ")", pictures);
    filters.Add(Shown(WindowText::allFilter), "*.*");
    return filters;
}

// The formats of saveDialogChoices, in their order.
Filters SaveFilters() {
    Filters filters;
    filters.Add(Shown(WindowText::bmpFilter), "*.bmp");
    filters.Add(Shown(WindowText::pngFilter), "*.png");
    filters.Add(Shown(WindowText::jpegFilter), "*.jpg;*.jpeg");
    filters.Add(Shown(WindowText::tiffFilter), "*.tif;*.tiff");
    filters.Add(Shown(WindowText::png16Filter), "*.png");
    filters.Add(Shown(WindowText::tiff16Filter), "*.tif;*.tiff");
    return filters;
}

} // namespace

bool RunFileDialog(HWND owner, FileDialogKind kind, const char* title,
                   const char (&initialDirectory)[directoryFieldBytes], std::string& chosen,
                   int* filterIndex) {
    Filters filters = kind == FileDialogKind::open ? OpenFilters() : SaveFilters();
    wchar_t file[fileBufferCharacters] = {};
    const std::wstring directory = WideText(DialogDirectory(initialDirectory));
    const std::wstring wideTitle = WideText(title);
    OPENFILENAMEW dialog{};
    // The old structure size: the dialog without the places bar, as on 32-bit systems.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filters.Text();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = fileBufferCharacters;
    dialog.lpstrInitialDir = directory.c_str();
    dialog.lpstrTitle = wideTitle.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY;
    const BOOL chose =
        kind == FileDialogKind::open ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
    if (!chose) return false;
    chosen = Utf8FromWide(file);
    if (filterIndex) *filterIndex = int(dialog.nFilterIndex);
    return true;
}
