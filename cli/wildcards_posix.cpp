/*
 * Hands the arguments back unchanged, any '*' or '?' in them included.
 */
#include "cli/wildcards.h"

std::vector<std::string> ExpandWildcards(const std::vector<std::string>& arguments) { return arguments; }
