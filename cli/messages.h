#pragma once
// The program's texts and the user's paths as UTF-8 lines on standard error.
#include <string>

// "lumivert-cli: " and the line, on standard error.
void PrintErrorLine(const std::string& utf8);

bool StandardErrorIsTerminal();

// The system's own words for an errno value ("No such file or directory").
std::string SystemReason(int error);
