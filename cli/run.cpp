/*
 * Gives RunOnePicture the callbacks that print its lines on standard error and turns its answer
 * into exit status 0 or 1; also prints the effect list.
 */
#include "cli/run.h"

#include <cstdio>

#include "cli/cp932.h"
#include "cli/messages.h"
#include "cli/picture_run.h"
#include "transform/effect_kernels.h"

int RunPipeline(const CliOptions& options) {
    RunReport report;
    report.message = PrintErrorLine;
    // Otherwise the callback stays empty, which RunReporter takes as no progress wanted.
    if (options.verbose || StandardErrorIsTerminal())
        report.progress = [](const std::string& text) {
            std::fprintf(stderr, "%s\n", text.c_str());
            std::fflush(stderr);
        };
    if (options.timings)
        report.timing = [](const std::string& text) {
            std::fprintf(stderr, "lumivert-cli: time of %s\n", text.c_str());
            std::fflush(stderr);
        };
    return RunOnePicture(options, options.input, options.output, report) ? 0 : 1;
}

void PrintEffectList() {
    // The printed number is the table index plus one, as EffectStep counts.
    for (int p = 0; p < effectCount; ++p)
        std::printf("%d\t%s\n", p + 1, Cp932ToUtf8(effectNames[p]).c_str());
}
