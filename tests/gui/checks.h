#pragma once
// Outcome of each check of a GUI test, printed as it happens; the run ends with the totals.
#include <string>

void Check(bool passed, const std::string& what);
void CheckEqual(long long actual, long long expected, const std::string& what);
void CheckText(const std::string& actual, const std::string& expected, const std::string& what);

// "N passed, N failed"; the exit code of the driver is 0 only when nothing failed.
int PrintTotals();
