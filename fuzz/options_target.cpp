// The command-line parser alone (nothing runs): the input is the argument list, one
// argument a line, after the program name.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "fuzz/fuzz_bytes.h"
#include "image/bmp_writer.h"
#include "transform/effect_kernels.h"

namespace {

// Splits at newlines: "a\nb" gives the program name, "a" and "b". Empty lines count as empty
// arguments, also after a final newline, while an empty input leaves the program name alone.
std::vector<std::string> ArgumentsOf(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments{"lumivert-cli"};
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        // An argument ends at its first zero byte, as in a real argv.
        arguments.push_back(text.substr(start, end - start).c_str());
        // After the last piece end equals the text size, so start passes it and the loop stops.
        start = end + 1;
    }
    return arguments;
}

// The one engine call of this target.
std::optional<int> Parse(const std::vector<std::string>& arguments, CliOptions& options) {
    // These pointers borrow from the strings in arguments, which must stay unchanged until the
    // parser returns.
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    // The count leaves out the closing null pointer, as argc does.
    return ParseCommandLine(int(arguments.size()), argv.data(), options);
}

// Both ends are included; the 64-bit parameters take any 32-bit option without narrowing.
bool InRange(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

// What a run may rely on once the parser let it go on.
void ExpectRunnable(const CliOptions& options) {
    // Listing the effects needs no files, so none of the rules below apply to it.
    if (options.action == CliAction::listEffects) return;
    // An empty output folder marks the single form. The two forms exclude each other, so each
    // branch also checks that the other's fields are empty.
    if (options.outputDir.empty()) {
        FuzzCheck(!options.input.empty() && !options.output.empty() && options.batchInputs.empty(),
                  "the single form names its input and output");
        FuzzCheck(options.jobs == 0, "only the batch form has jobs");
    } else {
        FuzzCheck(options.input.empty() && options.output.empty() && !options.batchInputs.empty(),
                  "the batch form names its inputs");
        FuzzCheck(InRange(options.jobs, 0, 1024), "the job count is allowed");
    }
    const int32_t n = options.workSize;
    // n & (n - 1) clears the lowest set bit, so only powers of two give 0: 128 & 127 is 0, but 96
    // & 95 is 64. A size of 0 is accepted as well.
    FuzzCheck(n == 0 || (InRange(n, 64, 8192) && (n & (n - 1)) == 0), "the work size is allowed");
    for (const EffectStep& step : options.effects)
        FuzzCheck(InRange(step.number, 1, effectCount), "every effect is in the list");
    for (int i = 0; i < sliderCount; ++i)
        if (options.shownValues[i]) {
            // The ranges are in slider positions but the option holds the shown value, so both
            // ends are converted first. min and max keep the check right when the shown values run
            // opposite to the positions.
            const int32_t a = ShownValue(i, sliderRanges[i].minimum);
            const int32_t b = ShownValue(i, sliderRanges[i].maximum);
            FuzzCheck(InRange(*options.shownValues[i], std::min(a, b), std::max(a, b)),
                      "a slider value is within its range");
        }
    FuzzCheck(InRange(options.preset, -1, 5), "the preset is A..F or none");
    FuzzCheck(InRange(options.saveMode, saveInternal, saveVisible), "the save mode is known");
    FuzzCheck(InRange(options.zoom, -8, 8), "the zoom is -8..8");
    // View fields must be filled in for the visible mode and left at 0 for the others, so a view
    // option given with another mode may not get through.
    if (options.saveMode == saveVisible)
        FuzzCheck(InRange(options.viewWidth, 1, 16384) && InRange(options.viewHeight, 1, 16384),
                  "the visible mode has a view size");
    else
        FuzzCheck(options.viewWidth == 0 && options.viewHeight == 0 && options.zoom == 0,
                  "only the visible mode has a view");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CliOptions options;
    const std::optional<int> status = Parse(ArgumentsOf(data, size), options);
    // A status means the parser has ended the run, so only the status is checked and the options
    // are not looked at. Without one, the options must be fit to run.
    if (status)
        FuzzCheck(*status == 0 || *status == usageErrorStatus, "the parser exits 0 or 2");
    else
        ExpectRunnable(options);
    return 0;
}
