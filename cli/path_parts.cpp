/*
 * Finds separators and folds names byte by byte, leaving the system's rules to IsSeparator and
 * NamesIgnoreCase.
 */
#include "cli/path_parts.h"

#include "cli/path_spelling.h"

std::vector<size_t> SeparatorPositions(const std::string& path) {
    std::vector<size_t> positions;
    for (size_t i = 0; i < path.size(); ++i) {
        // With '/' as separator, "a/b/c" gives 1 and 3.
        if (IsSeparator(path[i])) positions.push_back(i);
    }
    return positions;
}

std::string ComparedName(std::string path) {
    if (!NamesIgnoreCase()) return path;
    // Only ASCII letters change; the bytes of other UTF-8 characters pass untouched.
    for (char& c : path)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return path;
}
