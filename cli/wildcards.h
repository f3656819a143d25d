#pragma once
// File arguments whose last component holds '*' or '?', replaced by the names in its folder
// that match, sorted, where the program does it (Windows: cmd.exe passes them as typed); an
// argument matching nothing stays as given. Elsewhere the shell has done it.
#include <string>
#include <vector>

std::vector<std::string> ExpandWildcards(const std::vector<std::string>& arguments);
