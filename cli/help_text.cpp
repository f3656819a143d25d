#include "cli/help_text.h"

#include <sstream>

namespace {

constexpr size_t helpColumns = 80;

constexpr const char* formsText = "Usage:\n"
                                  "  lumivert-cli [OPTIONS] INPUT OUTPUT\n"
                                  "  lumivert-cli [OPTIONS] INPUT... --output-dir DIR\n"
                                  "  lumivert-cli [OPTIONS] INPUT --gallery SHEET [--tile N]\n"
                                  "  lumivert-cli --list-effects | --help | --version\n"
                                  "\n";

// Where the text after an option's name starts: after the first run of two spaces or more
// that follows the line's first word; the indentation itself where there is none.
size_t ContinuationColumn(const std::string& line) {
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) return 0;
    const size_t gap = line.find("  ", start);
    if (gap == std::string::npos) return start;
    const size_t text = line.find_first_not_of(' ', gap);
    return text == std::string::npos || text >= helpColumns / 2 ? start : text;
}

// The line's words after its continuation column, as many a line as fit.
void AppendWrapped(std::string& out, const std::string& line, size_t columns) {
    const size_t column = ContinuationColumn(line);
    std::string current = line.substr(0, column);
    bool holdsWord = false;
    std::istringstream words(line.substr(column));
    for (std::string word; words >> word;) {
        if (holdsWord && current.size() + 1 + word.size() > columns) {
            out += current + "\n";
            current.assign(column, ' ');
            holdsWord = false;
        }
        current += (holdsWord ? " " : "") + word;
        holdsWord = true;
    }
    out += current + "\n";
}

} // namespace

std::string WrappedToColumns(const std::string& text, size_t columns) {
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() <= columns) out += line + "\n";
        else AppendWrapped(out, line, columns);
    }
    return out;
}

std::string HelpFormatter::make_usage(const CLI::App* app, std::string) const {
    return formsText + WrappedToColumns(app->get_description(), helpColumns);
}

std::string HelpFormatter::make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const {
    return WrappedToColumns(CLI::Formatter::make_help(app, std::move(name), mode), helpColumns);
}
