#pragma once
// A UTF-8 path as std::filesystem takes it (UTF-16 on Windows, where a narrow path would be
// read in the ANSI code page).
#include <filesystem>
#include <string>

std::filesystem::path FileSystemPath(const std::string& utf8);
