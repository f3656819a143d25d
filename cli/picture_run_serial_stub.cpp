// Stand-in until the engine takes its inputs as arguments: one picture at a time over the
// whole-program pipeline, which prints its own messages and progress on standard error.
#include "cli/picture_run.h"

#include <mutex>

#include "cli/run.h"
#include "transform/effect_kernels.h"

bool RunOnePicture(const CliOptions& options, const std::string& input, const std::string& output,
                   const RunReport&) {
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> lock(oneAtATime);
    // Every picture draws the sequence a fresh process draws; the first call sees that state.
    static const uint32_t freshRandomState = randomState;
    randomState = freshRandomState;
    CliOptions single = options;
    single.input = input;
    single.output = output;
    single.batchInputs.clear();
    single.outputDir.clear();
    single.verbose = false; // the batch prints its own line per picture
    return RunPipeline(single) == 0;
}
