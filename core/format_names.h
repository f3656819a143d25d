#pragma once
// The names messages give picture formats, by number: a failure carries the number of its
// format, so the message table needs no picture code.
#include <cstdint>
#include <string>

int32_t FormatNameNumber(const std::string& name); // -1 for a name not in the table
const char* FormatNameOfNumber(int32_t number);    // "" for a number not in it
