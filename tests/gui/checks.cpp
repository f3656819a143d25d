/*
 * Keeps the tally of a test run: CheckEqual and CheckText build a message and hand it to Check,
 * which raises one of two file-wide counters and prints a line. PrintTotals turns those counters
 * into the exit code.
 */
#include "checks.h"

#include <windows.h>

#include <cstdio>

namespace {

int passedChecks = 0;
int failedChecks = 0;

std::string Utf8(const std::string& cp932) {
    // MultiByteToWideChar fails on a length of 0, so an empty text is returned as it is.
    if (cp932.empty()) return cp932;
    const int wide = MultiByteToWideChar(932, 0, cp932.data(), int(cp932.size()), nullptr, 0);
    std::wstring text(wide, L'\0');
    MultiByteToWideChar(932, 0, cp932.data(), int(cp932.size()), text.data(), wide);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string utf8(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

} // namespace

void Check(bool passed, const std::string& what) {
    (passed ? passedChecks : failedChecks)++;
    std::printf("%s %s\n", passed ? "ok  " : "FAIL", Utf8(what).c_str());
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
    // A run without a single check also gives 1, so a group that stopped before its first check
    // does not count as passed.
    return failedChecks == 0 && passedChecks > 0 ? 0 : 1;
}
