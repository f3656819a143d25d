#pragma once
// The output appears whole or not at all: it is written under a fresh name beside it first.
#include <string>

// A name in the output's folder that no file has yet.
std::string FreshTemporaryPath(const std::string& output);

// Moves temporary onto output, replacing a file already there. False when it cannot.
bool ReplaceWithTemporary(const std::string& temporary, const std::string& output);

void RemoveTemporary(const std::string& temporary);
