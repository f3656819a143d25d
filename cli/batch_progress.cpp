/*
 * Tracks how far a batch has come and writes it as a bar redrawn in place, with messages scrolling
 * above it. The public methods take the mutex, and the private Done, PrintLine, DrawBar and
 * BarText rely on it being held already; locking again inside them would deadlock. Counts must be
 * updated before anything is printed, since both the bar and the decision to redraw it depend on
 * them. Widths are measured in terminal columns, not bytes, so that names in wide scripts do not
 * wrap the line.
 */
#include "cli/batch_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "cli/cli_lines.h"

namespace {

constexpr const char* linePrefix = "lumivert-cli: ";

// Bytes of the UTF-8 character that starts with lead.
size_t CharacterBytes(unsigned char lead) {
    // ASCII and stray continuation bytes both give 1, so a loop stepping by this result moves
    // forward on malformed text too.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

uint32_t CodePoint(const std::string& utf8, size_t at, size_t bytes) {
    if (bytes == 1) return uint8_t(utf8[at]);
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For C3 A9 that gives 3, then 3 << 6 | 0x29 = 0xE9. The bound in the loop stops a character
    // cut off at the end from reading past the text.
    uint32_t value = uint8_t(utf8[at]) & (0x3F >> (bytes - 1));
    for (size_t k = 1; k < bytes && at + k < utf8.size(); ++k) value = value << 6 | (uint8_t(utf8[at + k]) & 0x3F);
    return value;
}

// Wide: CJK, kana, Hangul and the full-width forms; the half-width forms are narrow.
int CodePointColumns(uint32_t c) {
    const bool halfWidth = c >= 0xFF61 && c <= 0xFFDC;
    return c >= 0x1100 && !halfWidth ? 2 : 1;
}

// The end of text, "..." in front, within columns.
std::string TailWithin(const std::string& text, int columns) {
    if (DisplayColumns(text) <= columns) return text;
    // Three columns go to the dots, so below four there is no room for any of the name.
    if (columns < 4) return {};
    size_t at = 0;
    // Whole characters are dropped from the front until the rest fits beside the dots:
    // "holiday/picture.png" in 10 columns becomes "...ure.png". The end is kept because it holds
    // the file name.
    while (at < text.size() && DisplayColumns(text.substr(at)) > columns - 3)
        at += CharacterBytes(uint8_t(text[at]));
    return "..." + text.substr(at);
}

// The start of text within columns.
std::string HeadWithin(const std::string& text, int columns) {
    size_t end = 0;
    for (int used = 0; end < text.size();) {
        const size_t bytes = CharacterBytes(uint8_t(text[end]));
        used += CodePointColumns(CodePoint(text, end, bytes));
        // A wide character that would straddle the limit is left out whole, so the result may be
        // one column short.
        if (used > columns) break;
        end += bytes;
    }
    return text.substr(0, end);
}

} // namespace

int DisplayColumns(const std::string& utf8) {
    int columns = 0;
    for (size_t at = 0; at < utf8.size();) {
        const size_t bytes = CharacterBytes(uint8_t(utf8[at]));
        columns += CodePointColumns(CodePoint(utf8, at, bytes));
        at += bytes;
    }
    return columns;
}

std::string ClockText(double seconds) {
    // Rounded before it is split, so 59.6 s shows as 1:00 and not 0:60. 3725 s gives 1:02:05; a
    // negative time counts as zero.
    const long long whole = std::llround(std::max(0.0, seconds));
    const long long hours = whole / 3600, minutes = whole / 60 % 60, rest = whole % 60;
    char text[32];
    if (hours) std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, rest);
    else std::snprintf(text, sizeof text, "%lld:%02lld", minutes, rest);
    return text;
}

BatchProgress::BatchProgress(int total, ProgressStyle style, Writer write, Clock seconds)
    : total(total), style(style), write(std::move(write)), seconds(std::move(seconds)) {}

void BatchProgress::Started(const std::string& input) {
    const std::lock_guard<std::mutex> lock(mutex);
    // With several jobs more than one input is listed; the bar shows the one started last.
    running.push_back(input);
    DrawBar();
}

void BatchProgress::Message(const std::string& line) {
    const std::lock_guard<std::mutex> lock(mutex);
    PrintLine(line);
}

void BatchProgress::Finished(const std::string& input, const std::string& output, bool ok) {
    const std::lock_guard<std::mutex> lock(mutex);
    ++(ok ? written : failed);
    Done(input, input + (ok ? " -> " + output : " failed"));
}

void BatchProgress::Skipped(const std::string& input, const std::string& output) {
    const std::lock_guard<std::mutex> lock(mutex);
    ++skipped;
    Done(input, input + ": " + output + " exists, skipped");
}

// Expects the caller to hold the lock and to have raised a count already.
void BatchProgress::Done(const std::string& input, const std::string& verboseLine) {
    const auto at = std::find(running.begin(), running.end(), input);
    // A skipped picture was not started, so it may be missing from the list.
    if (at != running.end()) running.erase(at);
    // Gives the bar a name to show while nothing is running.
    lastFinished = input;
    if (style.verbose) {
        PrintLine(std::to_string(written + failed + skipped) + "/" + std::to_string(total) + " " + verboseLine);
    } else {
        DrawBar();
    }
}

// Redraws with unchanged counts, so that the elapsed time moves on during a long picture.
void BatchProgress::Tick() {
    const std::lock_guard<std::mutex> lock(mutex);
    DrawBar();
}

void BatchProgress::End() {
    const std::lock_guard<std::mutex> lock(mutex);
    if (style.quiet) return;
    const std::string skips =
        skipped ? CliLineOf(CliLine::batchSkipped, style.language, {std::to_string(skipped)}) : "";
    PrintLine(CliLineOf(CliLine::batchSummary, style.language, {std::to_string(written), std::to_string(failed)}) +
              skips);
}

int BatchProgress::Written() const {
    const std::lock_guard<std::mutex> lock(mutex);
    return written;
}

int BatchProgress::Failed() const {
    const std::lock_guard<std::mutex> lock(mutex);
    return failed;
}

// A line above the bar: the bar is wiped first and drawn again below it.
void BatchProgress::PrintLine(const std::string& line) {
    std::string text;
    // The wipe stops one column short of the width: filling the last one could move the cursor to
    // the next line, where a carriage return no longer reaches the bar.
    if (barShown) text.append("\r").append(size_t(std::max(0, style.columns() - 1)), ' ').append("\r");
    barShown = false;
    // The wipe and the message go out in a single write, so the two are handed over together.
    write(text + linePrefix + line + "\n");
    // Once the last picture is counted the bar is not drawn again, which leaves the summary as the
    // final line.
    if (written + failed + skipped < total) DrawBar();
}

void BatchProgress::DrawBar() {
    if (!style.bar) return;
    // Spaces to the full width overwrite whatever the last drawing left; no escape sequences,
    // so a Windows console shows it too.
    // Read each time: a terminal resized meanwhile would wrap a line drawn for its old width.
    const int columns = style.columns();
    const std::string bar = BarText(columns);
    write("\r" + bar + std::string(size_t(std::max(0, columns - 1 - DisplayColumns(bar))), ' '));
    barShown = true;
}

std::string BatchProgress::BarText(int columns) const {
    const int done = written + failed + skipped;
    const int cells = std::clamp(columns / 4, 10, 30);
    // An 80-column terminal gets 20 cells, and 3 of 8 pictures fill 7 of them. The product is
    // taken in 64 bits so that a large total cannot overflow it; an empty batch shows a full bar
    // instead of dividing by zero.
    const int filled = total ? int(int64_t(cells) * done / total) : cells;
    const std::string left = std::string("[").append(size_t(filled), '#').append(size_t(cells - filled), '.') +
                             "] " + std::to_string(done) + "/" + std::to_string(total) + " ";
    const double elapsed = seconds();
    // Assumes the remaining pictures go at the average pace so far: 3 of 12 done in 30 s gives 30
    // * 9 / 3, or about 1:30 left. Before the first is done there is no pace, and no estimate is
    // shown.
    const std::string rest = done ? "about " + ClockText(elapsed * (total - done) / done) + " left" : "";
    const std::string right = "  " + ClockText(elapsed) + " elapsed" + (rest.empty() ? "" : ", " + rest);
    const std::string& current = running.empty() ? lastFinished : running.back();
    const int width = columns - 1;
    // May be negative on a narrow terminal; TailWithin then returns nothing, and HeadWithin trims
    // what remains.
    const int room = width - DisplayColumns(left) - DisplayColumns(right);
    // On a narrow terminal the name goes first, then whatever does not fit at the end.
    return HeadWithin(left + TailWithin(current, room) + right, width);
}
