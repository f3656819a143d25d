#pragma once
// Paths taken apart as the file system reads them: on Windows they are CP932, where '\' and
// 'A'..'Z' can be the trail byte of a pair, and names match whatever their case.
#include <string>
#include <vector>

// '\\' on Windows, '/' elsewhere.
extern const char folderSeparator;

// Where the separators between components are, in order (a drive's ':' counts as one).
std::vector<size_t> SeparatorPositions(const std::string& path);

// The path as the file system compares names.
std::string ComparedName(std::string path);
