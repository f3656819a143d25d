/*
 * Reduces the Windows display language to its primary part, so the sublanguage plays no role, and
 * falls back to English.
 */
#include <windows.h>

#include "cli/language.h"

Language UserLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::japanese : Language::english;
}
