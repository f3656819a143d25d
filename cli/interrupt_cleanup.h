#pragma once
// What lumivert-cli's main sets up for an interrupt: on SIGINT or SIGTERM (on Windows: Ctrl+C,
// Ctrl+Break or the console closing) every temporary in the registry is removed, and the
// process then ends as the signal ends it. A run started with the signal ignored (nohup, a
// background job) keeps ignoring it.
#include "cli/temporary_registry.h"

// Installs the handlers; from its end on they leave the registry alone, so it may go.
class InterruptCleanup {
public:
    explicit InterruptCleanup(TemporaryRegistry& registry);
    ~InterruptCleanup();
    InterruptCleanup(const InterruptCleanup&) = delete;
    InterruptCleanup& operator=(const InterruptCleanup&) = delete;
};
