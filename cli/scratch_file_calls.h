#pragma once
// The system's side of the scratch files.
#include <string>

// The system's temporary folder, ending in its separator; "" with errno set where it has none.
std::string ScratchFolder();

// Creates path as a new empty file; false with errno set (EEXIST where a file is there).
bool CreateNewFile(const std::string& path);
