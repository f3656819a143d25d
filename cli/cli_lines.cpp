/*
 * Looks up a message's format in a table and fills in its placeholders. FormatOf picks the words
 * for the line and language, falling back to English where the Japanese is null; CliLineOf then
 * copies them character by character, putting in the arguments.
 */
#include "cli/cli_lines.h"

namespace {

struct Entry {
    CliLine id;
    const char* english;
    const char* japanese; // null: the English words, as printed under a Japanese locale
};

constexpr Entry lines[] = {
    {CliLine::batchSummary, "%1 written, %2 failed", nullptr},
    {CliLine::batchSkipped, ", %1 skipped", nullptr},
    {CliLine::batchJobs, "%1 pictures, %2 at once", nullptr},
    {CliLine::noStandardInput, "cannot read standard input", nullptr},
    {CliLine::standardInputTwice, "- (standard input) cannot be both INPUT and --background",
     "- (標準入力) を INPUT と --background の両方には使えません"},
    {CliLine::noStandardOutputFile, "cannot make a file for standard output", nullptr},
    {CliLine::standardOutputFailed, "cannot write standard output", nullptr},
    {CliLine::namesNoFile, "%1 names no file", nullptr},
    {CliLine::givenTwice, "%1 is given twice", nullptr},
    {CliLine::bothWrittenTo, "%1 and %2 would both be written to %3", nullptr},
    {CliLine::replacesInput, "%1%2 would replace the input %3", nullptr},
    {CliLine::comesFrom, " (from %1)", nullptr},
};

const char* FormatOf(CliLine line, Language language) {
    for (const Entry& entry : lines)
        if (entry.id == line) return language == Language::japanese && entry.japanese ? entry.japanese : entry.english;
    return "";
}

} // namespace

std::string CliLineOf(CliLine line, Language language, const std::vector<std::string>& arguments) {
    const std::string format = FormatOf(line, language);
    std::string text;
    // Only the format is scanned, not the inserted text: "%1 written, %2 failed" with "3" and "1"
    // gives "3 written, 1 failed".
    for (size_t at = 0; at < format.size(); ++at) {
        const char next = at + 1 < format.size() ? format[at + 1] : '\0';
        // Without a digit from 1 to 9 this is arguments.size(), which fails the test below, so a
        // lone % or a placeholder beyond the arguments is printed as it stands.
        const size_t argument = next >= '1' && next <= '9' ? size_t(next - '1') : arguments.size();
        if (format[at] == '%' && argument < arguments.size()) {
            text += arguments[argument];
            ++at;
        } else {
            text += format[at];
        }
    }
    return text;
}
