/*
 * Prefixes and sends lines to standard error, tells whether it is a terminal, and words errno
 * values.
 */
#include "cli/messages.h"

#include <cstdio>
#include <system_error>
#include <unistd.h>

#include "cli/console_text.h"

void PrintErrorLine(const std::string& utf8) {
    WriteText(stderr, "lumivert-cli: " + utf8 + "\n");
}

bool StandardErrorIsTerminal() { return isatty(fileno(stderr)); }

// errno values belong to the generic category; the system one may read the number as a Windows
// error code.
std::string SystemReason(int error) { return std::generic_category().message(error); }
