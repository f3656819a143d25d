#pragma once
// One table per language, in the order of WindowText.
#include "window/window_texts.h"

extern const char* const japaneseWindowTexts[windowTextCount];
extern const char* const englishWindowTexts[windowTextCount];
