#pragma once
// Temporaries are named ".lumivert-PID-N.tmp". A run killed with
// SIGKILL (or a power cut) leaves its temporary behind; a later run removes those of
// processes no longer running from each folder it writes to.
#include <string>

// The n-th temporary name of this process in folder (empty or ending in its separator).
std::string TemporaryName(const std::string& folder, unsigned n);

// Once per folder and process.
void RemoveLeftoverTemporaries(const std::string& folder);
