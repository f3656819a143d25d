#pragma once
// Paths are CP932: the second byte of a double-byte character may be 0x5C ("表", "ソ") and is
// never a backslash.
#include <cstddef>
#include <string_view>

// Index of the last backslash of path; 0 when there is none (a backslash at index 0 does not
// count either).
size_t LastBackslash(std::string_view path);
