#pragma once
// The shown text of a user-interface call: its format with the path in place of the first "%s".
#include <string>

inline std::string TextWithPath(const char* format, const char* path) {
    std::string text = format ? format : "";
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, path ? path : "");
    return text;
}
