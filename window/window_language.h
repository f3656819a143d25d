#pragma once
// The one place the window chooses the language of its texts.
#include <string>
#include <vector>

#include "core/language.h"

// Japanese until the start-up chooses; the window's texts, messages and effect names follow it.
extern Language windowLanguage;

// "--lang ja" or "--lang en" among the arguments decides; otherwise Japanese where the
// display language is Japanese, English for any other.
Language ChooseWindowLanguage(const std::vector<std::string>& arguments, bool japaneseDisplay);

// From the process's command line and the user's display language.
Language WindowLanguageOfSystem();
