/*
 * Converts the path through Cp932ToUtf8, so it is read as CP932 bytes.
 */
#include "cli/messages.h"

#include "cli/cp932.h"

std::string PathToUtf8(const std::string& path) { return Cp932ToUtf8(path); }
