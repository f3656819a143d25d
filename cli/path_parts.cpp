/*
 * Walks a path byte by byte, stepping over two-byte CP932 pairs on Windows so that a trail byte is
 * not taken for a separator or a capital; elsewhere each byte stands alone.
 */
#include "cli/path_parts.h"

#include "cli/cp932_table.h"

namespace {

#ifdef _WIN32
// A lead byte at the very end has no trail, so it counts as a single byte.
bool PairStartsAt(const std::string& path, size_t i) { return IsCp932Lead(uint8_t(path[i])) && i + 1 < path.size(); }
bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }
#else
bool PairStartsAt(const std::string&, size_t) { return false; }
bool IsSeparator(char c) { return c == '/'; }
#endif

} // namespace

std::vector<size_t> SeparatorPositions(const std::string& path) {
    std::vector<size_t> positions;
    for (size_t i = 0; i < path.size(); ++i) {
        if (PairStartsAt(path, i)) ++i;
        else if (IsSeparator(path[i])) positions.push_back(i);
    }
    return positions;
}

std::string ComparedName(std::string path) {
#ifdef _WIN32
    for (size_t i = 0; i < path.size(); ++i) {
        if (PairStartsAt(path, i)) ++i;
        else if (path[i] >= 'A' && path[i] <= 'Z') path[i] = char(path[i] - 'A' + 'a');
    }
#endif
    return path;
}
