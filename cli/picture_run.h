#pragma once
#include <functional>
#include <map>
#include <string>
#include "cli/options.h"
#include "cli/temporary_registry.h"
#include "core/language.h"
// What one picture's run says on the way, as UTF-8 lines without the "lumivert-cli: " prefix.
struct RunReport {
    std::function<void(const std::string&)> message;  // an error about this picture
    std::function<void(const std::string&)> progress; // a progress text; may be empty
    std::function<void(const std::string&)> timing;   // "STAGE: SECONDS s" per stage; may be empty
    std::map<std::string, std::string> shownNames;    // files messages name otherwise ("-")
    Language language = Language::japanese;           // of the messages and progress texts
};
// Reads input, applies the options, writes output atomically. True when written.
// Safe to call from several threads at once; touches no global record. A named temporary
// goes into temporaries (when given) while it is written.
bool RunOnePicture(const CliOptions& options, const std::string& input, const std::string& output,
                   const RunReport& report, TemporaryRegistry* temporaries = nullptr);
