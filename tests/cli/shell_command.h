#pragma once
// Pieces of the shell commands the end-to-end tests run.
#include <string>

// arg as one shell word, in single quotes.
std::string Quoted(const std::string& arg);

// The file's SHA-256 as sha256sum prints it; empty where it cannot be run.
std::string Sha256Of(const std::string& path);
