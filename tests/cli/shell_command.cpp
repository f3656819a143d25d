/*
 * Turns an argument into a single-quoted shell word and uses that to pipe a file's digest out of
 * sha256sum.
 */
#include "shell_command.h"

#include <cstdio>

std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    // A quote inside closes the word, adds an escaped quote and opens it again: a'b becomes
    // 'a'\''b'.
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Sha256Of(const std::string& path) {
    std::FILE* pipe = popen(("sha256sum " + Quoted(path)).c_str(), "r");
    if (!pipe) return "";
    char digest[65] = {};
    const size_t got = std::fread(digest, 1, 64, pipe);
    pclose(pipe);
    return std::string(digest, got);
}
