#pragma once
// Whether a file of that name can be opened for reading.
#include <cstdio>

inline bool FileExists(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}
