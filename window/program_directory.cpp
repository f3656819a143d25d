#include "window/program_directory.h"

#include <cstring>
#include <string_view>


namespace {

constexpr const char* noCommandLineText = "コマンドラインがありません";
constexpr const char* unclosedQuoteText = "コマンドラインが不正です(1)";
constexpr const char* noBackslashText = "コマンドラインが不正です(2)";
constexpr const char* bufferTooShortText = "バッファの長さが足りません";

ProgramDirectoryResult Failure(const char* text) { return ProgramDirectoryResult{{}, text}; }

} // namespace

ProgramDirectoryResult ParseProgramDirectory(const char* commandLine, size_t capacity) {
    if (!commandLine || *commandLine == '\0') return Failure(noCommandLineText);
    const char* text = commandLine;
    while (*text == ' ') ++text;

    const char* pathStart = text;
    const char* pathEnd = nullptr;
    if (*text == '"') {
        pathStart = text + 1;
        pathEnd = std::strchr(pathStart, '"');
        if (!pathEnd) return Failure(unclosedQuoteText);
    } else {
        pathEnd = std::strchr(pathStart, ' ');
        if (!pathEnd) pathEnd = pathStart + std::strlen(pathStart);
    }

    // The path's first character is never taken as the separator.
    const size_t backslash = std::string_view(pathStart, size_t(pathEnd - pathStart)).rfind('\\');
    if (backslash == 0 || backslash == std::string_view::npos) return Failure(noBackslashText);

    const size_t length = backslash + 1;
    if (length + 1 > capacity) return Failure(bufferTooShortText);
    return ProgramDirectoryResult{std::string(pathStart, length), nullptr};
}
