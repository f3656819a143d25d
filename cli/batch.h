#pragma once
// The batch form: every input with the same options, each written into the output folder.
#include "cli/options.h"
#include "cli/standard_streams.h"
#include "cli/temporary_registry.h"

// 0 when every picture was written, 1 when any failed or the folder cannot be made, and the
// usage error status when two inputs would share an output or an output would replace an input.
// Named temporaries go into temporaries while they are written; messages name the scratch
// files of streams as "-".
int RunBatch(const CliOptions& options, TemporaryRegistry& temporaries, const StandardStreamFiles& streams);
