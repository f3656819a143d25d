/*
 * Translates an open dialog by looking up each window's current text among the Japanese ones and
 * replacing it with its counterpart.
 */
#include "window/dialog_texts_win32.h"

#include <string>

#include "core/wide_path_win32.h"
#include "window/window_language.h"
#include "window/window_texts.h"

namespace {

void ShowInLanguage(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    // Text that matches no known entry, such as a control's own content, stays unchanged.
    if (const std::optional<WindowText> id = WindowTextFromJapanese(Utf8FromWide(text)))
        SetWindowTextW(window, WideText(WindowTextOf(*id, windowLanguage)).c_str());
}

BOOL CALLBACK ShowChildInLanguage(HWND child, LPARAM) {
    ShowInLanguage(child);
    // TRUE keeps the enumeration going.
    return TRUE;
}

} // namespace

void ShowDialogTexts(HWND dialog) {
    if (windowLanguage == Language::japanese) return;
    ShowInLanguage(dialog);
    EnumChildWindows(dialog, ShowChildInLanguage, 0);
}
