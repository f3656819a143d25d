#pragma once
// One batch run over the engine: load, effects, render, write.
#include "cli/options.h"

// 0 when the output was written; 1 after a failure, reported on standard error, with no
// output file left behind.
int RunPipeline(const CliOptions& options);

// Forty lines "N<TAB>name" on standard output, in list order.
void PrintEffectList();
