#pragma once
// What the user sees of the engine's steps on the way: the window shows a wait cursor, paints
// progress texts into its status bar and shows each failure as its message box the moment it
// happens; the command line prints; a test records. Every step reports each failure it
// meets here, as it meets it, and also returns it.
#include <cstdint>

#include "core/results.h"
#include "core/progress_texts.h"

// Which step begins, and what its text names: each receiver words it in its own language.
struct ProgressAnnouncement {
    ProgressText text;
    const char* path = nullptr; // the file a reading step reads
    int32_t effectKind = -1;    // the effect the kernel step computes
};

class ProgressReporter {
public:
    virtual ~ProgressReporter() = default;
    virtual void WaitCursor() {}
    virtual void Progress(const ProgressAnnouncement& /*step*/) {}
    virtual void ArrowCursor() {}
    virtual void Status(ProgressText /*text*/) {}
    virtual void Failure(const Result& /*result*/) {}
    // Whether whoever follows the run asked it to stop: a step of several stages checks
    // between them and returns early, its work left half done.
    virtual bool StopRequested() const { return false; }
};

// Reports a failure and hands it on: return Failed(reporter, Result(...)).
inline Result Failed(ProgressReporter& reporter, Result result) {
    reporter.Failure(result);
    return result;
}

// A reporter that says nothing.
ProgressReporter& SilentReporter();

// One long step: wait cursor and its progress text on entry, arrow cursor and "完了" on exit.
class AnnouncedStep {
public:
    AnnouncedStep(ProgressReporter& reporter, const ProgressAnnouncement& step) : reporter(reporter) {
        reporter.WaitCursor();
        reporter.Progress(step);
    }
    ~AnnouncedStep() {
        reporter.ArrowCursor();
        reporter.Status(ProgressText::done);
    }
    AnnouncedStep(const AnnouncedStep&) = delete;
    AnnouncedStep& operator=(const AnnouncedStep&) = delete;

private:
    ProgressReporter& reporter;
};
