#pragma once
// UTF-8 paths taken apart as the file system reads them: on Windows names match whatever the
// case of 'A'..'Z'.
#include <string>
#include <vector>

// '\\' on Windows, '/' elsewhere.
extern const char folderSeparator;

// Where the separators between components are, in order (a drive's ':' counts as one).
std::vector<size_t> SeparatorPositions(const std::string& path);

// The path as the file system compares names.
std::string ComparedName(std::string path);
