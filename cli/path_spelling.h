#pragma once
// How this system spells paths, for path_parts.h.

bool IsSeparator(char c);
// Whether names match whatever the case of 'A'..'Z'.
bool NamesIgnoreCase();
