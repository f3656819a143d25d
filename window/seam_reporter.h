#pragma once
// The reporter of the window program: every call goes to the user interface it was given.
#include "core/progress_reporter.h"
#include "window/user_interface.h"

class SeamReporter final : public ProgressReporter {
public:
    explicit SeamReporter(UserInterface& ui) : ui(ui) {}
    void WaitCursor() override;
    void Progress(const ProgressAnnouncement& step) override;
    void ArrowCursor() override;
    void Status(ProgressText text) override;
    void Failure(const Result& result) override;

private:
    UserInterface& ui;
};
