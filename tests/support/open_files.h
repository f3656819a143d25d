#pragma once
// What another process has open, as Linux shows it under /proc.
#include <sys/types.h>

#include <string>
#include <vector>

// Whether process pid holds open a file of folder, other than those named in known, that
// already has bytes: a temporary being written, with or without a name.
bool WritingInto(pid_t pid, const std::string& folder, const std::vector<std::string>& known);
