#pragma once
// The one table from a failure to what the program shows for it.
#include <string>

#include "core/results.h"

struct ResultMessage {
    enum class Kind { none, errorBox, settingsBox, beep } kind = Kind::none;
    // CP932: the error text with "%s" where the path goes (numbers already in place), or the
    // settings box's caption.
    std::string text;
    bool namesPath = false; // the text holds the "%s" of the path
};

ResultMessage MessageOf(const Result& result);
