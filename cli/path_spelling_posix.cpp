#include "cli/path_parts.h"
#include "cli/path_spelling.h"

const char folderSeparator = '/';

bool PairStartsAt(const std::string&, size_t) { return false; }
bool IsSeparator(char c) { return c == '/'; }
bool NamesIgnoreCase() { return false; }
