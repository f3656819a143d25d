#pragma once
// Named temporaries are ".lumivert-PID-N.tmp", locked by their run while it holds them. A run
// killed with SIGKILL (or a power cut) leaves its temporary behind; a later run removes from
// each folder it writes to those whose lock is free at once. A PID says nothing here: it means
// another process in another PID namespace, under Wine or on another machine sharing the
// folder.
#include <string>

// The n-th temporary name of this process in folder (empty or ending in its separator).
std::string TemporaryName(const std::string& folder, unsigned n);

// Whether name is one TemporaryName makes, whatever the process and n.
bool IsTemporaryName(const std::string& name);

// Once per folder and process; only files whose whole name IsTemporaryName.
void RemoveLeftoverTemporaries(const std::string& folder);
