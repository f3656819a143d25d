#pragma once
// Files of the run's own in the system's temporary folder, for what the engine must read or
// write by name: standard input and standard output.
#include <string>

// A new empty file no other process had, or "" (with errno set) when none can be made.
std::string NewScratchFile();

// Standard input and output carry bytes as they are (on Windows they would turn "\n" into
// "\r\n").
void UseBinaryStandardStreams();
