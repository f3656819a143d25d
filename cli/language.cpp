/*
 * Maps option values and locale settings to a Language; the comparisons are case-sensitive.
 */
#include "cli/language.h"

std::optional<Language> LanguageFromName(const std::string& name) {
    if (name == "ja") return Language::japanese;
    if (name == "en") return Language::english;
    return std::nullopt;
}

Language LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first value that is set decides alone: LC_ALL of "C" gives English even where LANG is
    // "ja_JP.UTF-8".
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) return std::string(value).starts_with("ja") ? Language::japanese : Language::english;
    return Language::english;
}
