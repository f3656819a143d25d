#pragma once
// How this system spells paths, for path_parts.h.
#include <cstddef>
#include <string>

// Whether a CP932 pair starts at byte i (never where paths are UTF-8).
bool PairStartsAt(const std::string& path, size_t i);
bool IsSeparator(char c);
// Whether names match whatever the case of 'A'..'Z'.
bool NamesIgnoreCase();
