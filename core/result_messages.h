#pragma once
// The tables from a failure to what the program shows for it, one per language.
#include <cstdint>
#include <string>
#include <vector>

#include "core/language.h"
#include "core/results.h"

struct ResultMessage {
    enum class Kind { none, errorBox, settingsBox, beep } kind = Kind::none;
    // In the language asked for: the error text with "%s" where the path
    // goes (numbers already in place), or the settings box's caption.
    std::string text;
    bool namesPath = false; // the text holds the "%s" of the path
};

// In Japanese the program's own texts as they always were; in English the same texts.
ResultMessage MessageOf(const Result& result, Language language = Language::japanese);

// The codes each language's table holds, in its order.
std::vector<uint16_t> MessageCodes(Language language);
