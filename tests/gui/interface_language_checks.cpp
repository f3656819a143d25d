// The window in either language: every text read back through the W-functions equals the
// table of the language chosen, by the display language or by --lang.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "check_groups.h"
#include "checks.h"
#include "core/wide_path_win32.h"
#include "main_window_controls.h"
#include "program_run.h"
#include "transform/effect_kernels.h"
#include "user_steps.h"
#include "window/controls/big_button_win32.h"
#include "window/main_window_win32.h"
#include "window/window_texts.h"
#include "window_probe.h"

namespace {

const char* LanguageName(Language language) { return language == Language::japanese ? "Japanese" : "English"; }

// Asks for the length first: a negative answer (CB_ERR, such as for a position past the end) or a
// text that would not fit with its terminator gives an empty string, so 255 characters is the
// longest text returned. The W messages keep characters that the ANSI code page lacks.
std::string ListItem(HWND list, int position) {
    wchar_t text[256] = {};
    const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, WPARAM(position), 0);
    if (length < 0 || length >= 256) return {};
    SendMessageW(list, CB_GETLBTEXT, WPARAM(position), LPARAM(text));
    return Utf8FromWide(text);
}

// Looks the buttons up by the text they should carry, so finding one is the check itself. The
// effect list is compared entry by entry with the language's own table.
void CheckWindowTexts(const ProgramRun& run, Language language) {
    const std::string in = std::string(" in ") + LanguageName(language);
    for (const WindowText caption : {WindowText::loadTarget, WindowText::save, WindowText::loadBackground,
                                     WindowText::reload, WindowText::zoomIn, WindowText::zoomOut, WindowText::effect}) {
        const char* text = WindowTextOf(caption, language);
        Check(ChildWithClassAndText(run.mainWindow, bigButtonClassName, text) != nullptr,
              std::string("big button \"") + text + "\"" + in);
    }
    const char* apply = WindowTextOf(WindowText::applyValues, language);
    Check(ChildWithClassAndText(run.mainWindow, "Button", apply) != nullptr, std::string("button \"") + apply + "\"" + in);
    HWND list = ChildWithId(run.mainWindow, effectListId);
    int matching = 0;
    // Each comparison adds 1 or 0, so one total stands for the whole list: a single wrong or
    // missing name leaves it at effectCount - 1.
    for (int p = 0; p < effectCount; ++p)
        matching += ListItem(list, p) == (language == Language::japanese ? effectNames : englishEffectNames)[p];
    CheckEqual(matching, effectCount, std::string("effect names") + in);
    CheckText(ListItem(list, 2), (language == Language::japanese ? effectNames : englishEffectNames)[2],
              "third effect" + in);
}

// The open dialog's title, then the resize dialog (from the template) a right release asks
// with after it.
void CheckDialogTexts(const ProgramRun& run, Language language, const std::string& picture) {
    // The final true makes it a right release, which leads to the resize dialog once a file is
    // chosen.
    ClickControl(run, ChildWithClassAndText(run.mainWindow, bigButtonClassName, WindowTextOf(WindowText::loadTarget, language)),
                 true);
    if (!ChooseFileName(run, WindowTextOf(WindowText::openTitle, language), picture)) return;
    HWND resize = WaitForProgramWindow(run, "#32770", WindowTextOf(WindowText::resizeCaption, language));
    Check(resize != nullptr, std::string("the resize dialog opens, captioned in ") + LanguageName(language));
    if (!resize) return;
    CheckText(TextOf(GetDlgItem(resize, IDOK)), WindowTextOf(WindowText::resizeRun, language), "its run button");
    CheckText(TextOf(GetDlgItem(resize, IDCANCEL)), WindowTextOf(WindowText::cancel, language), "its cancel button");
    // Cancelled so that the main window takes clicks again for CheckSaveFilterTexts.
    AnswerDialog(resize, IDCANCEL);
}

// The save dialog's file types, the 16-bit ones too, each as its table gives it.
void CheckSaveFilterTexts(const ProgramRun& run, Language language, const std::string& picture) {
    // A left release this time, so no resize dialog comes between. A picture has to be loaded
    // first, as the save button is disabled without one, and the wait lets the loading finish
    // before that button is clicked.
    ClickControl(run, ChildWithClassAndText(run.mainWindow, bigButtonClassName, WindowTextOf(WindowText::loadTarget, language)));
    if (!ChooseFileName(run, WindowTextOf(WindowText::openTitle, language), picture)) return;
    WaitUntilIdle(run);
    ClickControl(run, ChildWithClassAndText(run.mainWindow, bigButtonClassName, WindowTextOf(WindowText::save, language)));
    HWND dialog = WaitForProgramWindow(run, "#32770", WindowTextOf(WindowText::saveTitle, language));
    Check(dialog != nullptr, std::string("the save dialog opens, titled in ") + LanguageName(language));
    if (!dialog) return;
    HWND types = GetDlgItem(dialog, fileTypeBoxId);
    // Listed in the order of the dialog's entries, which is part of the check: position 4 has to
    // be the 16-bit PNG, reported as file type 5.
    const WindowText filters[] = {WindowText::bmpFilter,  WindowText::pngFilter,   WindowText::jpegFilter,
                                  WindowText::tiffFilter, WindowText::png16Filter, WindowText::tiff16Filter};
    for (int p = 0; p < 6; ++p)
        CheckText(ListItem(types, p), WindowTextOf(filters[p], language),
                  "save file type " + std::to_string(p + 1) + " in " + LanguageName(language));
    AnswerDialog(dialog, IDCANCEL);
}

// Checks one language in a program run of its own. Null arguments leave the choice to the display
// language; a null screenshot name skips both the resizing and the picture. The dialogs come after
// the screenshot, which therefore shows the window before a picture is loaded.
void CheckRun(const char* arguments, Language language, const char* screenshot, const std::string& picture) {
    // Each run from the default settings, where the last one left its window.
    WriteSettingsFixture([](Settings&) {});
    ProgramRun run;
    if (!StartAndFindMainWindow(run, arguments)) return;
    CheckWindowTexts(run, language);
    if (screenshot) {
        Check(SetClientSize(run.mainWindow, 800, 600), "client area becomes 800 x 600");
        TakeScreenshot(run, screenshot);
    }
    CheckDialogTexts(run, language, picture);
    CheckSaveFilterTexts(run, language, picture);
    CheckEqual(CloseProgram(run), 0, "exit code");
}

} // namespace

void RunInterfaceLanguageChecks() {
    const std::string picture = WritePatternPicture("pattern.bmp", 40, 30);
    // PRIMARYLANGID drops the regional part, so 0x0411 becomes 0x11, LANG_JAPANESE. Any display
    // language other than Japanese is expected to give the English window.
    const bool japaneseDisplay = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
    CheckRun(nullptr, japaneseDisplay ? Language::japanese : Language::english, nullptr, picture);
    CheckRun("--lang ja", Language::japanese, "main-window-japanese", picture);
    CheckRun("--lang en", Language::english, "main-window-english", picture);
}
