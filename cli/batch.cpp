/*
 * Runs a whole batch from the command line's options to an exit status. The plan and its refusals
 * come first, then the output folder, then the pictures, so a refused batch has touched nothing on
 * disk. One BatchProgress is shared by the skipping loop, the job callback and the timing
 * messages, and its failure count decides the final status.
 */
#include "cli/batch.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "cli/batch_jobs.h"
#include "cli/batch_plan.h"
#include "cli/batch_progress.h"
#include "cli/batch_run.h"
#include "cli/cli_lines.h"
#include "cli/console_text.h"
#include "cli/file_system_path.h"
#include "cli/messages.h"
#include "cli/output_folder.h"
#include "cli/picture_run.h"
#include "cli/stage_clock.h"
#include "cli/terminal_width.h"

namespace {

// Anything at the name counts, a dangling link included: --skip-existing replaces nothing.
bool OutputExists(const std::string& path) {
    // symlink_status looks at the link itself, so a dangling link has a type. With an error_code
    // it does not throw; a lookup that fails outright gives none, which counts as absent, and the
    // picture is then attempted.
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::symlink_status(FileSystemPath(path), error).type();
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

void WriteStandardError(const std::string& text) { WriteText(stderr, text); }

} // namespace

int RunBatch(const CliOptions& options, TemporaryRegistry& temporaries, const StandardStreamFiles& streams) {
    const BatchPlan plan = PlanBatch(options.batchInputs, options.outputDir, options.language, options.format);
    std::vector<std::string> refusals = plan.refusals;
    // Depth refusals join the plan's own, so one run shows the user all the refusals found rather
    // than the first.
    for (const BatchPicture& picture : plan.pictures)
        if (std::string refusal = DepthRefusal(options, picture.output); !refusal.empty())
            refusals.push_back(refusal);
    for (const std::string& refusal : refusals) PrintErrorLine(refusal);
    if (!refusals.empty()) return usageErrorStatus;
    if (const std::string problem = MakeOutputFolder(options.outputDir); !problem.empty()) {
        PrintErrorLine(problem);
        return 1;
    }

    ProgressStyle style;
    style.bar = !options.quiet && StandardErrorIsTerminal();
    style.verbose = options.verbose;
    style.quiet = options.quiet;
    style.language = options.language;
    style.columns = TerminalColumns;
    const double start = SteadySeconds();
    // The total covers the whole plan, skipped pictures included, because Skipped advances the
    // same count as a finished picture.
    BatchProgress progress(int(plan.pictures.size()), style, WriteStandardError,
                           [start] { return SteadySeconds() - start; });
    std::vector<BatchPicture> pictures;
    for (const BatchPicture& picture : plan.pictures) {
        if (options.skipExisting && OutputExists(picture.output))
            progress.Skipped(picture.input, picture.output);
        else
            pictures.push_back(picture);
    }
    // Chosen after skipping, so pictures that will not be run neither raise the number of jobs nor
    // count towards the largest work size.
    const int jobs = options.jobs ? options.jobs : DefaultJobCount(pictures, options);
    // What the default came to; a count given is known already.
    if (options.verbose && !options.jobs && !pictures.empty())
        progress.Message(CliLineOf(CliLine::batchJobs, options.language,
                                   {std::to_string(pictures.size()), std::to_string(jobs)}));
    // The callback refers to locals of this function, which stay alive because progress and the
    // options are used until RunPictures returns. With several jobs the callback may run on
    // several threads at once; what it shares through progress is guarded by that object's mutex.
    RunPictures(pictures, jobs,
                [&](const BatchPicture& picture, const RunReport& report) {
                    // The report arrives const, so the language, the shown names and the timing
                    // hook go into a copy.
                    RunReport timed = report;
                    timed.language = options.language;
                    timed.shownNames = streams.ShownNames();
                    if (options.timings)
                        timed.timing = [&](const std::string& text) {
                            // Sent through progress rather than straight to standard error, so
                            // that the line lands above the bar instead of in the middle of it.
                            progress.Message(picture.input + ": time of " + text);
                        };
                    return RunOnePicture(options, picture.input, picture.output, timed, &temporaries);
                },
                progress);
    progress.End();
    // Skipped pictures are not failures: a batch in which everything was skipped returns 0.
    return progress.Failed() ? 1 : 0;
}
