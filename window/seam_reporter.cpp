#include "window/seam_reporter.h"

#include "core/result_messages.h"

namespace {

class ToTheSeam final : public ProgressReporter {
public:
    void WaitCursor() override { ShowWaitCursor(); }
    void Progress(const char* format, const char* path) override { ProgressLine(format, path); }
    void ArrowCursor() override { ShowArrowCursor(); }
    void Status(const char* text) override { SetStatusText(text); }
    void Failure(const Result& result) override { ShowResult(result); }
};

} // namespace

ProgressReporter& SeamReporter() {
    static ToTheSeam reporter;
    return reporter;
}
