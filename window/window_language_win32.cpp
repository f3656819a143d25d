/*
 * Gathers the process's arguments as UTF-8 and the user's display language for
 * ChooseWindowLanguage.
 */
#include "window/window_language.h"

#include <windows.h>

#include <shellapi.h>

#include "core/wide_path_win32.h"

Language WindowLanguageOfSystem() {
    std::vector<std::string> arguments;
    int count = 0;
    // On failure the list stays empty and the display language decides.
    if (wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(words[i]));
        LocalFree(words);
    }
    return ChooseWindowLanguage(arguments, PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE);
}
