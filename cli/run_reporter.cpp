/*
 * Turns the engine's results and progress steps into text lines and passes them to the functions
 * of a RunReport. A failure's line is built from the program's own message, the path to show and,
 * where there is one, the system's reason. Paths go through Shown first, so that messages name
 * what the user typed and not a temporary.
 */
#include "cli/run_reporter.h"

#include <cerrno>

#include "cli/messages.h"
#include "core/input_file.h"
#include "core/result_messages.h"
#include "core/text_with_path.h"
#include "engine/progress_format.h"

namespace {

struct KindReason {
    NotRegularFile kind;
    const char* japanese;
    const char* english;
};

// An input that opened but is no regular file, in both languages; the line shows the English one, the language of the system's reasons.
constexpr KindReason kindReasons[] = {
    {NotRegularFile::fifo, "FIFO で、通常のファイルではありません", "it is a FIFO, not a regular file"},
    {NotRegularFile::device, "デバイスで、通常のファイルではありません", "it is a device, not a regular file"},
    {NotRegularFile::socket, "ソケットで、通常のファイルではありません", "it is a socket, not a regular file"},
    {NotRegularFile::other, "通常のファイルではありません", "it is not a regular file"},
};

// The system's words for an errno value, or what kind of file an input is instead of a regular one.
std::string ReasonOf(int32_t systemError) {
    // systemError carries either an errno value or a NotRegularFile kind, so the kinds are ruled
    // out before the system is asked. A folder borrows the system's words for EISDIR.
    if (systemError == int32_t(NotRegularFile::folder)) return SystemReason(EISDIR);
    for (const KindReason& reason : kindReasons)
        if (systemError == int32_t(reason.kind)) return reason.english;
    return SystemReason(systemError);
}

// The path goes after a settingsBox text, into an errorBox text that has a place for it, and
// before one that has none, as in "a.png: text". The kinds without a text of their own end at the
// memory line.
std::string ProgramsLine(const ResultMessage& message, const std::string& path) {
    switch (message.kind) {
    case ResultMessage::Kind::settingsBox: return message.text + ": " + path;
    case ResultMessage::Kind::errorBox:
        if (message.namesPath) return TextWithPath(message.text.c_str(), path.c_str());
        return path + ": " + message.text;
    case ResultMessage::Kind::beep:
    case ResultMessage::Kind::none: break;
    }
    return path + ": not enough memory";
}

} // namespace

std::string FailureLine(const Result& result, const std::string& shownPath, Language language) {
    const std::string line = ProgramsLine(MessageOf(result, language), shownPath);
    // A systemError of 0 means no system reason, and the line ends without parentheses.
    return result.systemError ? line + " (" + ReasonOf(result.systemError) + ")" : line;
}

void RunReporter::Progress(const ProgressAnnouncement& step) {
    if (!report.progress) return;
    // Kept as a copy: Shown may return a reference to its argument, which here is a temporary
    // string gone after this line.
    const std::string shown = Shown(step.path ? step.path : "");
    report.progress(TextWithPath(ProgressFormat(step, report.language).c_str(), shown.c_str()));
}

void RunReporter::Failure(const Result& result) { Message(FailureLine(result, Shown(result.path), report.language)); }

void RunReporter::ShowPathAs(const std::string& path, const std::string& shown) {
    hiddenPath = path;
    shownPath = shown;
}

void RunReporter::Message(const std::string& utf8) const {
    if (report.message) report.message(utf8);
}

const std::string& RunReporter::Shown(const std::string& path) const {
    // Two replacements in turn: the temporary's path becomes the output's, and that may be a
    // scratch file shown as "-". An empty hiddenPath means none was set and must not match an
    // empty path.
    const std::string& file = !hiddenPath.empty() && path == hiddenPath ? shownPath : path;
    const auto named = report.shownNames.find(file);
    return named == report.shownNames.end() ? file : named->second;
}
