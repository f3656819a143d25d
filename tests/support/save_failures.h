#pragma once
// Outputs that cannot be written, each with the message naming it: a missing folder, a name
// that is a folder, and a full disk, where a small file fails only when its buffer is flushed
// at the close and a large one at once.
#include <cstdint>
#include <string>
#include <vector>

struct SaveFailure {
    std::string path;
    int32_t mode;
    const char* message;
};

// Makes the folder the second one names, inside scratch.
std::vector<SaveFailure> SaveFailures(const std::string& scratch);
