#include "cli/messages.h"

#include <cstdio>
#include <system_error>
#include <unistd.h>

void PrintErrorLine(const std::string& utf8) {
    std::fprintf(stderr, "lumivert-cli: %s\n", utf8.c_str());
    std::fflush(stderr);
}

bool StandardErrorIsTerminal() { return isatty(fileno(stderr)); }

std::string SystemReason(int error) { return std::generic_category().message(error); }
