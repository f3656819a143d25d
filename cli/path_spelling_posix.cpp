/*
 * Only '/' separates components, and names that differ in case stay different.
 */
#include "cli/path_parts.h"
#include "cli/path_spelling.h"

const char folderSeparator = '/';

bool IsSeparator(char c) { return c == '/'; }
bool NamesIgnoreCase() { return false; }
