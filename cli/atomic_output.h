#pragma once
// The output appears whole or not at all: it is written under a fresh name beside it first
// and then moved into place. What is not a plain file is never replaced.
#include <string>

// The path to write the output to:
// - an existing FIFO or device: the output itself, written in place;
// - a symbolic link: a temporary beside the link's final target, which it later replaces;
// - otherwise a temporary ".lumivert-PID-N.tmp" in the output's folder (short, so it fits
//   wherever the output's name does), created empty and registered so a SIGINT or SIGTERM
//   removes it. A leftover of a killed run is removed by a later run writing to that folder
//   once no process of that PID is running.
// Empty when the output exists and the user may not write it.
std::string FreshTemporaryPath(const std::string& output);

// Moves temporary onto output (onto its target for a link), replacing a file already there;
// nothing to do when the output was written in place. False when it cannot.
bool ReplaceWithTemporary(const std::string& temporary, const std::string& output);

// Removes the temporary; never an output written in place.
void RemoveTemporary(const std::string& temporary);
