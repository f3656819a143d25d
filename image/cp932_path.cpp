/*
 * Walks the path from its start, since only a forward scan can tell a trail byte from a real
 * backslash.
 */
#include "image/cp932_path.h"

#include <cstdint>

#include "core/cp932_bytes.h"

size_t LastBackslash(std::string_view path) {
    size_t lastBackslash = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (IsCp932Lead(static_cast<uint8_t>(path[i]))) {
            ++i; // its trail byte may be 0x5C
            continue;
        }
        if (path[i] == '\\') lastBackslash = i;
    }
    return lastBackslash;
}
