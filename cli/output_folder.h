#pragma once
// The batch's output folder, made with its missing parents as mkdir -p would.
#include <string>

// Empty when dir is a folder afterwards; otherwise why not, as a UTF-8 line naming it.
std::string MakeOutputFolder(const std::string& dir);
