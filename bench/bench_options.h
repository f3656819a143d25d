#pragma once
// Command-line options the benchmarks take before Google Benchmark sees the rest.
#include <string>

// Removes every --name=value argument and returns the last value ("" when absent).
std::string TakeOption(int& argc, char** argv, const char* name);
