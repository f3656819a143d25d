/*
 * Cuts the program's directory out of a command line without calling the system. It skips blanks,
 * finds the end of the first word, then its last backslash; each failure returns the text to show
 * and an empty directory.
 */
#include "window/program_directory.h"

#include <cstring>
#include <string_view>


namespace {

ProgramDirectoryResult Failure(WindowText text) { return ProgramDirectoryResult{{}, text}; }

} // namespace

ProgramDirectoryResult ParseProgramDirectory(const char* commandLine, size_t capacity) {
    if (!commandLine || *commandLine == '\0') return Failure(WindowText::noCommandLine);
    const char* text = commandLine;
    while (*text == ' ') ++text;

    const char* pathStart = text;
    const char* pathEnd = nullptr;
    if (*text == '"') {
        pathStart = text + 1;
        pathEnd = std::strchr(pathStart, '"');
        if (!pathEnd) return Failure(WindowText::unclosedQuote);
    } else {
        // Without quotes the first blank ends the path, or the end of the text if there is none.
        pathEnd = std::strchr(pathStart, ' ');
        if (!pathEnd) pathEnd = pathStart + std::strlen(pathStart);
    }

    // The path's first character is never taken as the separator.
    const size_t backslash = std::string_view(pathStart, size_t(pathEnd - pathStart)).rfind('\\');
    if (backslash == 0 || backslash == std::string_view::npos) return Failure(WindowText::noBackslash);

    const size_t length = backslash + 1;
    // For C:\Tools\a.exe the last backslash is at index 8, so the length is 9 and the buffer needs
    // 10 bytes.
    if (length + 1 > capacity) return Failure(WindowText::bufferTooShort);
    return ProgramDirectoryResult{std::string(pathStart, length), std::nullopt};
}
