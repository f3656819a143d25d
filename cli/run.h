#pragma once
// One batch run over the engine: load, effects, render, write.
#include "cli/options.h"
#include "cli/temporary_registry.h"

// 0 when the output was written; 1 after a failure, reported on standard error, with no
// output file left behind. A named temporary goes into temporaries while it is written.
int RunPipeline(const CliOptions& options, TemporaryRegistry& temporaries);

// Forty lines "N<TAB>name" on standard output, in list order.
void PrintEffectList(Language language);
