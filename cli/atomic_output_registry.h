#pragma once
// The temporaries being written. On SIGINT or SIGTERM (on Windows: Ctrl+C, Ctrl+Break or the
// console closing) every live one is removed before the process ends as the signal ends it.
// Safe for several threads at once and for a signal at any moment.
#include <string>

// Installs the handlers on first use.
void RegisterTemporary(const std::string& temporary);

void UnregisterTemporary(const std::string& temporary);

// Spans registering a temporary and creating its file: a signal's cleanup waits for the file
// to exist before it removes the live ones, and once the cleanup has begun no thread creates
// another (it waits for the end instead).
class TemporaryCreation {
public:
    TemporaryCreation();
    ~TemporaryCreation();
    TemporaryCreation(const TemporaryCreation&) = delete;
    TemporaryCreation& operator=(const TemporaryCreation&) = delete;
};
