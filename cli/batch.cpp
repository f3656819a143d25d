#include "cli/batch.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "cli/batch_plan.h"
#include "cli/batch_progress.h"
#include "cli/batch_run.h"
#include "cli/messages.h"
#include "cli/output_folder.h"
#include "cli/picture_run.h"
#include "cli/stage_clock.h"
#include "cli/terminal_width.h"

namespace {

int DefaultJobs() { return int(std::max(1u, std::thread::hardware_concurrency())); }

void WriteStandardError(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

} // namespace

int RunBatch(const CliOptions& options) {
    const BatchPlan plan = PlanBatch(options.batchInputs, options.outputDir, options.format);
    for (const std::string& refusal : plan.refusals) PrintErrorLine(refusal);
    if (!plan.refusals.empty()) return usageErrorStatus;
    if (const std::string problem = MakeOutputFolder(options.outputDir); !problem.empty()) {
        PrintErrorLine(problem);
        return 1;
    }

    ProgressStyle style;
    style.bar = StandardErrorIsTerminal();
    style.verbose = options.verbose;
    if (style.bar) style.columns = TerminalColumns();
    const double start = SteadySeconds();
    BatchProgress progress(int(plan.pictures.size()), style, WriteStandardError,
                           [start] { return SteadySeconds() - start; });
    RunPictures(plan.pictures, options.jobs ? options.jobs : DefaultJobs(),
                [&](const BatchPicture& picture, const RunReport& report) {
                    RunReport timed = report;
                    if (options.timings)
                        timed.timing = [&](const std::string& text) {
                            progress.Message(PathToUtf8(picture.input) + ": time of " + text);
                        };
                    return RunOnePicture(options, picture.input, picture.output, timed);
                },
                progress);
    progress.End();
    return progress.Failed() ? 1 : 0;
}
