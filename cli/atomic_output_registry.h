#pragma once
// The temporaries being written. On SIGINT or SIGTERM (on Windows: Ctrl+C, Ctrl+Break or the
// console closing) every live one is removed before the process ends as the signal ends it.
// Safe for several threads at once and for a signal at any moment.
#include <string>

// Installs the handlers on first use.
void RegisterTemporary(const std::string& temporary);

void UnregisterTemporary(const std::string& temporary);
