/*
 * Passes progress, status and failures on to the user interface, in the words of windowLanguage as
 * it stands at each call. A failure is first turned into a message, whose kind picks an error box,
 * the settings box, a beep or nothing.
 */
#include "window/seam_reporter.h"

#include "core/result_messages.h"
#include "engine/progress_format.h"
#include "window/window_language.h"

void SeamReporter::WaitCursor() { ui.ShowWaitCursor(); }

void SeamReporter::Progress(const ProgressAnnouncement& step) {
    ui.ProgressLine(ProgressFormat(step, windowLanguage).c_str(), step.path);
}

void SeamReporter::ArrowCursor() { ui.ShowArrowCursor(); }

void SeamReporter::Status(ProgressText text) { ui.SetStatusText(ProgressTextOf(text, windowLanguage)); }

// The failure shown as the window program always has.
void SeamReporter::Failure(const Result& result) {
    using Kind = ResultMessage::Kind;
    const ResultMessage message = MessageOf(result, windowLanguage);
    switch (message.kind) {
    case Kind::errorBox:
        // The path goes along only when the message names it; otherwise the interface gets null.
        ui.ShowErrorMessage(message.text.c_str(), message.namesPath ? result.path.c_str() : nullptr);
        break;
    case Kind::settingsBox: ui.ShowSettingsFileError(message.text.c_str(), result.path.c_str()); break;
    case Kind::beep: ui.DefaultBeep(); break;
    case Kind::none: break;
    }
}
