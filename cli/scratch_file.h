#pragma once
// Files of the run's own in the system's temporary folder, for what the engine must read or
// write by name: standard input and standard output.
#include <string>

#include "cli/temporary_registry.h"

// A new empty file no other process had, in registry from before it exists, so that an
// interrupt removes it; its owner unregisters it once it has removed it. "" (with errno set)
// when none can be made.
std::string NewScratchFile(TemporaryRegistry& registry);

// Standard input and output carry bytes as they are (on Windows they would turn "\n" into
// "\r\n").
void UseBinaryStandardStreams();
