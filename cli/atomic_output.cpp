#include "cli/atomic_output.h"

#include <cstdio>
#include <unistd.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

bool Exists(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file) std::fclose(file);
    return file != nullptr;
}

} // namespace

std::string FreshTemporaryPath(const std::string& output) {
    const std::string stem = output + "." + std::to_string(getpid()) + ".";
    for (int k = 0;; ++k) {
        std::string candidate = stem + std::to_string(k) + ".tmp";
        if (!Exists(candidate)) return candidate;
    }
}

bool ReplaceWithTemporary(const std::string& temporary, const std::string& output) {
#ifdef _WIN32
    // rename() on Windows refuses to replace an existing file.
    return MoveFileExA(temporary.c_str(), output.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
    return std::rename(temporary.c_str(), output.c_str()) == 0;
#endif
}

void RemoveTemporary(const std::string& temporary) { std::remove(temporary.c_str()); }
