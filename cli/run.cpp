/*
 * Carries one picture from the parsed options to its output. RunPipeline fills a RunReport, puts a
 * scratch file of streams in place of each "-", and hands the picture to RunOnePicture.
 * ReadStandardBackground comes first, because RunPipeline takes the options as const and leaves a
 * "-" background as it is.
 */
#include "cli/run.h"

#include <cerrno>
#include <cstdio>
#include <new>

#include "cli/cli_lines.h"
#include "cli/console_text.h"
#include "cli/messages.h"
#include "cli/picture_run.h"
#include "cli/run_reporter.h"
#include "cli/standard_streams.h"
#include "transform/effect_kernels.h"

namespace {

// The line and the system's reason; the exit status of a failed run.
int Failure(const std::string& what) {
    // errno must still hold the failed call's reason when this is reached.
    PrintErrorLine(what + " (" + SystemReason(errno) + ")");
    return 1;
}

} // namespace

bool ReadStandardBackground(CliOptions& options, StandardStreamFiles& streams) {
    if (options.background != standardStreamName) return true;
    options.background = streams.InputFile();
    if (!options.background.empty()) return true;
    Failure(CliLineOf(CliLine::noStandardInput, options.language));
    return false;
}

int RunPipeline(const CliOptions& options, TemporaryRegistry& temporaries, StandardStreamFiles& streams) {
    RunReport report;
    report.message = PrintErrorLine;
    report.language = options.language;
    // Verbose wins over quiet; with neither, progress appears only on a terminal. Left unset, the
    // function is empty and RunReporter skips the text.
    if (options.verbose || (!options.quiet && StandardErrorIsTerminal()))
        report.progress = [](const std::string& text) { WriteText(stderr, text + "\n"); };
    if (options.timings)
        report.timing = [](const std::string& text) { WriteText(stderr, "lumivert-cli: time of " + text + "\n"); };
    std::string input = options.input;
    if (input == standardStreamName) {
        input = streams.InputFile();
        if (input.empty()) return Failure(CliLineOf(CliLine::noStandardInput, options.language));
    }
    CliOptions run = options;
    std::string output = options.output;
    if (output == standardStreamName) {
        // The format is settled while output is still "-", since the scratch file's name ends in
        // ".tmp" whatever the format.
        run.format = OutputFormatFor(options, output).format;
        output = streams.OutputFile();
        if (output.empty()) return Failure(CliLineOf(CliLine::noStandardOutputFile, options.language));
    }
    // Asked for after the scratch files exist: the map is a copy and would miss one made later.
    report.shownNames = streams.ShownNames();
    // Memory that runs out outside the engine's own checks (a container of the command line's,
    // a codec) ends the picture as any failure does: its temporary removed, the file named.
    try {
        if (!RunOnePicture(run, input, output, report, &temporaries)) return 1;
    } catch (const std::bad_alloc&) {
        PrintErrorLine(FailureLine(Result(MemoryError::exhausted), options.input));
        return 1;
    }
    // Standard output gets bytes only after the picture succeeded, so a failed run sends nothing.
    // options.output still says "-" here, while output names the scratch file.
    if (options.output == standardStreamName && !streams.SendOutput())
        return Failure(CliLineOf(CliLine::standardOutputFailed, options.language));
    return 0;
}

void PrintEffectList(Language language) {
    for (int p = 0; p < effectCount; ++p)
        WriteText(stdout, std::to_string(p + 1) + "\t" + EffectName(effectOrder[p], language) + "\n");
}
