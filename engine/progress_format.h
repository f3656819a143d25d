#pragma once
// An announced step's text in a language: the effect's name put in, the "%s" of a path kept
// for the receiver, which shows paths in its own way.
#include <string>

#include "core/language.h"
#include "core/progress_reporter.h"

std::string ProgressFormat(const ProgressAnnouncement& step, Language language);
