#pragma once
// One batch run over the engine: load, effects, render, write.
#include "cli/options.h"
#include "cli/standard_streams.h"
#include "cli/temporary_registry.h"

// "-" as BACKGROUND becomes the scratch file of standard input in streams. False, the failure
// printed, when standard input cannot be read.
bool ReadStandardBackground(CliOptions& options, StandardStreamFiles& streams);

// 0 when the output was written; 1 after a failure, reported on standard error, with no
// output file left behind. A named temporary goes into temporaries while it is written; "-"
// as INPUT or OUTPUT is a scratch file of streams.
int RunPipeline(const CliOptions& options, TemporaryRegistry& temporaries, StandardStreamFiles& streams);

// Forty lines "N<TAB>name" on standard output, in list order.
void PrintEffectList(Language language);
