/*
 * Counts both slashes and a drive's colon as separators, and has ComparedName fold ASCII capitals.
 */
#include "cli/path_parts.h"
#include "cli/path_spelling.h"

#include "cli/cp932_table.h"

const char folderSeparator = '\\';

bool PairStartsAt(const std::string& path, size_t i) { return IsCp932Lead(uint8_t(path[i])) && i + 1 < path.size(); }
bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }
bool NamesIgnoreCase() { return true; }
