#pragma once
// The texts the program shows when started without --lang: those of the display language,
// taken from the program's own tables.
#include <string>

#include "core/language.h"
#include "core/progress_texts.h"
#include "core/results.h"
#include "window/window_texts.h"

Language ShownLanguage();
const char* Shown(WindowText text);
// The status text every long step ends with.
const char* ShownDone();
// The text with its "%s" replaced by path.
std::string ShownWithPath(WindowText text, const std::string& path);
// The message box text for this failure, naming its path.
std::string ShownMessage(const Result& failure);
