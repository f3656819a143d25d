/*
 * Counts passed and failed checks for the whole driver and prints each as it happens; the
 * comparing checks add the expected value only on failure.
 */
#include "checks.h"

#include <windows.h>

#include <cstdio>

namespace {

int passedChecks = 0;
int failedChecks = 0;

} // namespace

void Check(bool passed, const std::string& what) {
    (passed ? passedChecks : failedChecks)++;
    std::printf("%s %s\n", passed ? "ok  " : "FAIL", what.c_str());
    // Flushed line by line, so the results so far survive if the driver hangs or is stopped.
    std::fflush(stdout);
}

void CheckEqual(long long actual, long long expected, const std::string& what) {
    Check(actual == expected, what + ": " + std::to_string(actual) +
                                  (actual == expected ? "" : " (expected " + std::to_string(expected) + ")"));
}

void CheckText(const std::string& actual, const std::string& expected, const std::string& what) {
    Check(actual == expected,
          what + ": \"" + actual + "\"" + (actual == expected ? "" : " (expected \"" + expected + "\")"));
}

int PrintTotals() {
    std::printf("%d passed, %d failed\n", passedChecks, failedChecks);
    std::fflush(stdout);
    // A run without a single check also fails.
    return failedChecks == 0 && passedChecks > 0 ? 0 : 1;
}
