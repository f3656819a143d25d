#include "window/seam_reporter.h"

#include "core/result_messages.h"
#include "engine/progress_format.h"
#include "window/window_language.h"
#include "window/user_interface.h"

namespace {

using Kind = ResultMessage::Kind;

// The failure shown as the window program always has.
void ShowResult(const Result& result) {
    const ResultMessage message = MessageOf(result, windowLanguage);
    switch (message.kind) {
    case Kind::errorBox:
        ShowErrorMessage(message.text.c_str(), message.namesPath ? result.path.c_str() : nullptr);
        break;
    case Kind::settingsBox: ShowSettingsFileError(message.text.c_str(), result.path.c_str()); break;
    case Kind::beep: DefaultBeep(); break;
    case Kind::none: break;
    }
}

class ToTheSeam final : public ProgressReporter {
public:
    void WaitCursor() override { ShowWaitCursor(); }
    void Progress(const ProgressAnnouncement& step) override {
        ProgressLine(ProgressFormat(step, windowLanguage).c_str(), step.path);
    }
    void ArrowCursor() override { ShowArrowCursor(); }
    void Status(ProgressText text) override { SetStatusText(ProgressTextOf(text, windowLanguage)); }
    void Failure(const Result& result) override { ShowResult(result); }
};

} // namespace

ProgressReporter& SeamReporter() {
    static ToTheSeam reporter;
    return reporter;
}
