/*
 * Turns the arguments into an exit status: it parses them, then prints the effect list or runs the
 * pictures, as a batch when an output folder is given.
 */
#include "cli/program.h"

#include "cli/batch.h"
#include "cli/interrupt_cleanup.h"
#include "cli/options.h"
#include "cli/run.h"
#include "cli/standard_streams.h"

int RunProgram(int argc, const char* const* argv) {
    CliOptions options;
    if (const auto status = ParseCommandLine(argc, argv, options)) return *status;
    if (options.action == CliAction::listEffects) {
        PrintEffectList(options.language);
        return 0;
    }
    // Destruction runs backwards from here: streams removes its scratch files and unregisters them
    // while the registry it refers to still exists.
    TemporaryRegistry temporaries;
    const InterruptCleanup cleanup(temporaries);
    StandardStreamFiles streams(temporaries);
    if (!ReadStandardBackground(options, streams)) return 1;
    return options.outputDir.empty() ? RunPipeline(options, temporaries, streams)
                                     : RunBatch(options, temporaries, streams);
}
