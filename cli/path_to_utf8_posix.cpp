/*
 * Hands the path back byte for byte, with no check that it is UTF-8.
 */
#include "cli/messages.h"

std::string PathToUtf8(const std::string& path) { return path; }
