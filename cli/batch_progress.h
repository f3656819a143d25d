#pragma once
// What a batch shows on standard error as it goes: the pictures' messages, one line per picture
// with --verbose, and on a terminal a bar below them, redrawn in place. Safe from any thread.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/language.h"

struct ProgressStyle {
    bool bar = false;     // standard error is a terminal
    bool verbose = false; // a line for every picture
    bool quiet = false;   // no summary at the end
    std::function<int()> columns = [] { return 80; }; // the terminal's width, read at each drawing
    Language language = Language::english;            // of the summary
};

class BatchProgress {
public:
    using Writer = std::function<void(const std::string&)>;
    using Clock = std::function<double()>; // seconds since the batch began

    BatchProgress(int total, ProgressStyle style, Writer write, Clock seconds);

    // Names are UTF-8.
    void Started(const std::string& input);
    void Message(const std::string& line); // shown as "lumivert-cli: LINE"
    void Finished(const std::string& input, const std::string& output, bool written);
    void Skipped(const std::string& input, const std::string& output); // the output exists
    void Tick(); // the elapsed time has moved on
    // Takes the bar away and prints "N written, M failed" (and ", K skipped" where some were).
    void End();

    int Written() const;
    int Failed() const;

private:
    void PrintLine(const std::string& line);
    void Done(const std::string& input, const std::string& verboseLine);
    void DrawBar();
    std::string BarText(int columns) const;

    mutable std::mutex mutex;
    const int total;
    const ProgressStyle style;
    const Writer write;
    const Clock seconds;
    int written = 0;
    int failed = 0;
    int skipped = 0;
    std::vector<std::string> running; // in the order they started
    std::string lastFinished;
    bool barShown = false;
};

// Columns a UTF-8 text takes on a terminal: East Asian wide characters take two.
int DisplayColumns(const std::string& utf8);

// "m:ss", or "h:mm:ss" from an hour on.
std::string ClockText(double seconds);
