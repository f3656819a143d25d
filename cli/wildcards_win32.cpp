/*
 * Splits each argument at its last separator and searches the folder only when the part after it
 * holds '*' or '?'. The sorted matches then take the argument's place in the list, so the
 * arguments keep their own order, and a name matched by two patterns appears twice.
 */
#include "cli/wildcards.h"

#include <windows.h>

#include <algorithm>

#include "cli/path_parts.h"
#include "core/wide_path_win32.h"

namespace {

bool HasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// The names FindFirstFileW gives for the pattern, each after the pattern's folder part.
std::vector<std::string> Matches(const std::string& pattern) {
    const std::vector<size_t> separators = SeparatorPositions(pattern);
    const std::string folder = separators.empty() ? std::string() : pattern.substr(0, separators.back() + 1);
    std::vector<std::string> matches;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(WidePath(pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return matches;
    do {
        const std::wstring name = found.cFileName;
        // Folders that match are kept too; only the two dot entries are dropped.
        if (name != L"." && name != L"..") matches.push_back(folder + Utf8FromWide(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(matches.begin(), matches.end(), [](const std::string& a, const std::string& b) {
        const std::string foldedA = ComparedName(a), foldedB = ComparedName(b);
        // Names equal once folded are ordered by their own bytes, so the result does not depend on
        // the order of the search.
        return foldedA != foldedB ? foldedA < foldedB : a < b;
    });
    return matches;
}

} // namespace

std::vector<std::string> ExpandWildcards(const std::vector<std::string>& arguments) {
    std::vector<std::string> expanded;
    for (const std::string& argument : arguments) {
        const std::vector<size_t> separators = SeparatorPositions(argument);
        const size_t lastStart = separators.empty() ? 0 : separators.back() + 1;
        const std::vector<std::string> matches =
            HasWildcard(argument.substr(lastStart)) ? Matches(argument) : std::vector<std::string>();
        if (matches.empty()) expanded.push_back(argument);
        expanded.insert(expanded.end(), matches.begin(), matches.end());
    }
    return expanded;
}
