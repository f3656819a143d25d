#pragma once
// The engine's reporter for one command-line run: progress texts and failures as UTF-8 lines.
#include <string>

#include "core/progress_reporter.h"
#include "cli/picture_run.h"

class RunReporter final : public ProgressReporter {
public:
    explicit RunReporter(const RunReport& report) : report(report) {}

    void Progress(const ProgressAnnouncement& step) override;
    void Failure(const Result& result) override;

    // Messages about the temporary file name the output the user asked for.
    void ShowPathAs(const std::string& path, const std::string& shown);
    // A failure of the command line's own, already in UTF-8.
    void Message(const std::string& utf8) const;

private:
    const std::string& Shown(const std::string& path) const;

    const RunReport& report;
    std::string hiddenPath;
    std::string shownPath;
};

// The line of a failure naming shownPath: the program's own text with the path in place, or
// prefixed with "PATH: " where the text has none.
std::string FailureLine(const Result& result, const std::string& shownPath, Language language = Language::japanese);
