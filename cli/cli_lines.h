#pragma once
// The command line's own lines in both languages. Each line here has always been printed in
// its English words under a Japanese locale too, and scripts read it, so its Japanese form is
// those words; a line new to the program gets Japanese words of its own.
#include <string>
#include <vector>

#include "core/language.h"

enum class CliLine {
    batchSummary,        // "%1": written, "%2": failed
    batchSkipped,        // "%1": skipped, after the summary
    batchJobs,           // "%1": pictures, "%2": run at once
    noStandardInput,
    standardInputTwice,
    noStandardOutputFile,
    standardOutputFailed,
    namesNoFile,         // "%1": the input
    givenTwice,          // "%1": the input
    bothWrittenTo,       // "%1", "%2": the inputs, "%3": their output
    replacesInput,       // "%1": the output, "%2": where it comes from, "%3": the input it replaces
    comesFrom,           // "%1": the input an output comes from
};

// The line in the language, "%1".."%9" replaced by the arguments in one pass: an argument
// holding "%2" stays as it is.
std::string CliLineOf(CliLine line, Language language, const std::vector<std::string>& arguments = {});
