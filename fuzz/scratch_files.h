#pragma once
// Files the targets hand to the engine by path: one private folder per process, in memory
// where the system offers it (/dev/shm), removed at exit.
#include <string>

// The path of name inside the folder, which is created on first use.
std::string ScratchPath(const std::string& name);

void WriteScratchFile(const std::string& path, const std::string& bytes);
std::string ReadScratchFile(const std::string& path);
