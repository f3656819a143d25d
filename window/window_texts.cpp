/*
 * Uses the WindowText value as an index into the chosen language's table; the reverse lookup scans
 * the Japanese table and returns the first match, or nullopt.
 */
#include "window/window_texts.h"

#include "window/window_texts_tables.h"

const char* WindowTextOf(WindowText text, Language language) {
    const char* const* table = language == Language::japanese ? japaneseWindowTexts : englishWindowTexts;
    return table[int(text)];
}

std::optional<WindowText> WindowTextFromJapanese(std::string_view japanese) {
    for (int i = 0; i < windowTextCount; ++i)
        if (japanese == japaneseWindowTexts[i]) return WindowText(i);
    return std::nullopt;
}
