// What a batch shows on standard error: messages, a line per picture, the bar on a terminal.
#include <gtest/gtest.h>

#include "cli/batch_progress.h"

namespace {

// u8 literals as the UTF-8 bytes the program shows.
std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// The lambda holds columns by value, so the style stays usable after this call returns and its
// width never changes.
ProgressStyle Style(bool bar, bool verbose, int columns) {
    return ProgressStyle{bar, verbose, false, [columns] { return columns; }};
}

// Both callbacks hold a pointer to this Screen, so it must outlive the BatchProgress and stay
// where it is. Tests move the clock by setting now.
struct Screen {
    std::string written;
    double now = 0;
    BatchProgress Progress(int total, ProgressStyle style) {
        return BatchProgress(total, style, [this](const std::string& text) { written += text; },
                             [this] { return now; });
    }
};

// What a terminal shows after the text: each '\r' returns to the start of the line.
std::vector<std::string> TerminalLines(const std::string& text) {
    // Starting with one empty line keeps back() valid. Text that ends in a newline therefore
    // leaves an empty last entry.
    std::vector<std::string> lines(1);
    size_t column = 0;
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
            column = 0;
        } else if (c == '\r') {
            column = 0;
        } else {
            std::string& line = lines.back();
            // A redraw overwrites only as far as it reaches, so the tail of a longer earlier line
            // stays visible unless spaces cover it. Positions count bytes, which equal columns for
            // ASCII text.
            if (column < line.size()) line[column] = c;
            else line += c;
            ++column;
        }
    }
    // Drops the padding. On a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so
    // the whole line is erased.
    for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
    return lines;
}

TEST(BatchProgressTest, WithoutATerminalOnlyMessagesAndWithVerboseALinePerPicture) {
    for (const bool verbose : {false, true}) {
        Screen screen;
        BatchProgress progress = screen.Progress(2, Style(false, verbose, 80));
        progress.Started("a.bmp");
        progress.Started("bad.bmp");
        progress.Message(Utf8(u8"bad.bmp は Bitmap ファイルではありません。"));
        // Started second but finished first, this picture is numbered 1/2: the count follows the
        // order of finishing.
        progress.Finished("bad.bmp", "out/bad.bmp", false);
        // Without a bar a tick writes nothing, so the expected text below has no trace of it.
        progress.Tick();
        progress.Finished("a.bmp", "out/a.bmp", true);
        progress.End();
        std::string expected = Utf8(u8"lumivert-cli: bad.bmp は Bitmap ファイルではありません。\n");
        if (verbose) expected += "lumivert-cli: 1/2 bad.bmp failed\nlumivert-cli: 2/2 a.bmp -> out/a.bmp\n";
        EXPECT_EQ(screen.written, expected + "lumivert-cli: 1 written, 1 failed\n");
        EXPECT_EQ(progress.Written(), 1);
        EXPECT_EQ(progress.Failed(), 1);
    }
}

TEST(BatchProgressTest, BarIsRedrawnInPlaceBelowTheMessages) {
    Screen screen;
    BatchProgress progress = screen.Progress(4, Style(true, false, 70));
    progress.Started("photos/a.bmp");
    EXPECT_EQ(TerminalLines(screen.written),
              std::vector<std::string>{"[.................] 0/4 photos/a.bmp  0:00 elapsed"});
    progress.Finished("photos/a.bmp", "out/a.bmp", true);
    progress.Started("photos/b.bmp");
    // One of four pictures is done after 10 seconds, so the three left are put at 3 * 10 = 30
    // seconds. A quarter of the 17 cells is 4.25, drawn as four marks.
    screen.now = 10;
    progress.Tick();
    // The message takes over the line the bar stood on and the bar is drawn again beneath it,
    // which makes two lines in all.
    progress.Message("photos/b.bmp: trouble");
    const std::vector<std::string> lines = TerminalLines(screen.written);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "lumivert-cli: photos/b.bmp: trouble");
    EXPECT_EQ(lines[1], "[####.............] 1/4 photos/b.bmp  0:10 elapsed, about 0:30 left");
    for (const std::string& line : lines) EXPECT_LE(line.size(), 69u);

    progress.Finished("photos/b.bmp", "out/b.bmp", true);
    progress.End();
    // The summary ends in a newline, so the last entry is empty and the summary is the one before
    // it.
    EXPECT_EQ(TerminalLines(screen.written).end()[-2], "lumivert-cli: 2 written, 0 failed");
}

TEST(BatchProgressTest, LongNamesAreCutFromTheFrontToFitTheTerminal) {
    Screen screen;
    BatchProgress progress = screen.Progress(1, Style(true, false, 50));
    progress.Started(Utf8(u8"とても長い名前の写真フォルダ/その中のまた長い名前の夜景.bmp"));
    const std::string bar = TerminalLines(screen.written).back();
    // A wide character that would end on the last column leaves it empty instead.
    EXPECT_LE(DisplayColumns(bar), 49) << bar;
    // The lower bound shows that the name is cut no more than needed: of the 49 usable columns, at
    // most one is lost to a wide character.
    EXPECT_GE(DisplayColumns(bar), 48) << bar;
    EXPECT_NE(bar.find("..."), std::string::npos);
    EXPECT_NE(bar.find(Utf8(u8"夜景.bmp  0:00 elapsed")), std::string::npos) << bar;
}

// A bar one column too wide wraps, and every redraw then starts a new line.
TEST(BatchProgressTest, EveryBarFitsEvenANarrowTerminal) {
    for (const int columns : {20, 35, 50, 51, 120}) {
        std::vector<std::string> writes;
        double now = 0;
        BatchProgress progress(200, Style(true, false, columns), [&](const std::string& text) { writes.push_back(text); },
                               [&] { return now; });
        // Names grow from 0 to 39 extra letters and start over, so many name lengths meet many
        // widths of the count and the times.
        for (int k = 0; k < 200; ++k) {
            const std::string name = Utf8(u8"写真/") + std::string(size_t(k % 40), 'x') + ".bmp";
            progress.Started(name);
            // The clock ends at 37 * 199 = 7363 seconds, or 2:02:43, so the times also grow from
            // minutes into hours.
            now = 37.0 * k;
            progress.Finished(name, "out.bmp", true);
        }
        for (const std::string& text : writes) {
            // A write that starts with a carriage return and holds no newline is a plain redraw of
            // the bar; messages and the summary are left out of the check.
            const bool bar = text.front() == '\r' && text.find('\n') == std::string::npos;
            if (bar) {
                EXPECT_LE(DisplayColumns(text.substr(1)), columns - 1) << columns << ": " << text;
            }
        }
    }
}

// The width is read at every drawing: a terminal made narrower mid-run gets no line too wide.
TEST(BatchProgressTest, ShrinkingTerminalGetsNoLineWiderThanItself) {
    int columns = 120;
    std::vector<std::pair<int, std::string>> writes; // the width when written, the text
    double now = 0;
    // The lambda refers to columns itself, so each change made in the loop is what the next
    // drawing reads.
    BatchProgress progress(60, ProgressStyle{true, false, false, [&] { return columns; }},
                           [&](const std::string& text) { writes.emplace_back(columns, text); },
                           [&] { return now; });
    for (int k = 0; k < 60; ++k) {
        const std::string name = Utf8(u8"写真/") + std::string(size_t(k), 'x') + ".bmp";
        progress.Started(name);
        now = 11.0 * k;
        if (k % 7 == 0) progress.Message(name + ": a message");
        progress.Finished(name, "out.bmp", true);
        // The width falls by 2 a picture from 120 and reaches its floor of 20 after the fiftieth,
        // so the last ten, with the longest names, run at the narrowest width.
        columns = std::max(20, columns - 2);
    }
    for (const auto& [width, text] : writes)
        for (const std::string& line : TerminalLines(text)) {
            // Messages and the summary may be longer than the terminal; only the bar has to fit,
            // measured against the width in force when it was written.
            if (!line.starts_with("lumivert-cli: ")) {
                EXPECT_LE(DisplayColumns(line), width - 1) << text;
            }
        }
}

TEST(BatchProgressTest, ClockAndColumns) {
    EXPECT_EQ(ClockText(0), "0:00");
    // Seconds are rounded before they are split: 59.6 becomes 60 and so 1:00, never 0:60.
    EXPECT_EQ(ClockText(59.6), "1:00");
    // 3725 is 3600 + 2 * 60 + 5; once hours are shown, the minutes take two digits.
    EXPECT_EQ(ClockText(3725), "1:02:05");
    EXPECT_EQ(DisplayColumns(Utf8(u8"ab夜ｱ")), 5); // the half-width katakana takes one column
}

} // namespace
