#include "shown_texts.h"

#include <windows.h>

#include "core/result_messages.h"
#include "window/window_language.h"

namespace {

std::string WithPath(std::string text, const std::string& path) {
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, path);
    return text;
}

} // namespace

Language ShownLanguage() {
    return ChooseWindowLanguage({}, PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE);
}

const char* Shown(WindowText text) { return WindowTextOf(text, ShownLanguage()); }

const char* ShownDone() { return ProgressTextOf(ProgressText::done, ShownLanguage()); }

std::string ShownWithPath(WindowText text, const std::string& path) { return WithPath(Shown(text), path); }

std::string ShownMessage(const Result& failure) {
    return WithPath(MessageOf(failure, ShownLanguage()).text, failure.path);
}
