#pragma once
// The texts of the engine's long steps, beside the table of its failure messages.
#include <string>

#include "core/language.h"

enum class ProgressText {
    readingTarget,     // "%s": the file
    readingBackground, // "%s": the file
    allocating,
    brightness,
    forwardTransform,
    kernel, // "%s": the effect's name
    inverseTransform,
    rendering,
    done, // every long step ends with it
};

// Japanese or English.
const char* ProgressTextOf(ProgressText text, Language language = Language::japanese);

// The kernel step's text: the effect's name is program text, not a path, so it is put in here.
std::string KernelProgressText(const char* effectName, Language language = Language::japanese);
