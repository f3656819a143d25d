#pragma once
// The one place the command line chooses the language of its messages, progress texts and
// effect names.
#include <optional>
#include <string>

#include "core/language.h"

// "ja" or "en" as --lang takes it; none for another text.
std::optional<Language> LanguageFromName(const std::string& name);

// Japanese where the locale is (LC_ALL, else LC_MESSAGES, else LANG, the first one set and not
// empty, begins with "ja"), else English. Null for a variable that is not set.
Language LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);

// The user's: on Linux from the locale's variables, on Windows from the display language.
Language UserLanguage();
