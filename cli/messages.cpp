#include "cli/messages.h"

#include <cstdio>
#include <unistd.h>

#include "cli/cp932.h"

std::string PathToUtf8(const std::string& path) {
#ifdef _WIN32
    return Cp932ToUtf8(path);
#else
    return path;
#endif
}

std::string EventTextUtf8(const UiEvent& event, const std::string& shownPath) {
    const std::string path = PathToUtf8(shownPath);
    if (event.kind == UiEventKind::settingsFileError) return event.caption + ": " + path;
    // "%s" survives the conversion: '%' is never the trail byte of a pair.
    return TextWithPath(Cp932ToUtf8(event.format).c_str(), path.c_str());
}

void PrintErrorLine(const std::string& utf8) {
    std::fprintf(stderr, "lumivert-cli: %s\n", utf8.c_str());
    std::fflush(stderr);
}

bool StandardErrorIsTerminal() { return isatty(fileno(stderr)); }
