#include "cli/batch.h"

#include <algorithm>
#include <cstdio>
#include <thread> // also the clocks: <chrono> does not build with the program's execution character set

#include "cli/batch_plan.h"
#include "cli/batch_progress.h"
#include "cli/batch_run.h"
#include "cli/messages.h"
#include "cli/output_folder.h"
#include "cli/picture_run.h"
#include "cli/terminal_width.h"

namespace {

int DefaultJobs() { return int(std::max(1u, std::thread::hardware_concurrency())); }

void WriteStandardError(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

} // namespace

int RunBatch(const CliOptions& options) {
    const BatchPlan plan = PlanBatch(options.batchInputs, options.outputDir);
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
    const auto start = std::chrono::steady_clock::now();
    BatchProgress progress(int(plan.pictures.size()), style, WriteStandardError, [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    RunPictures(plan.pictures, options.jobs ? options.jobs : DefaultJobs(),
                [&options](const BatchPicture& picture, const RunReport& report) {
                    return RunOnePicture(options, picture.input, picture.output, report);
                },
                progress);
    progress.End();
    return progress.Failed() ? 1 : 0;
}
