/*
 * Turns the argument list into a CliOptions in three stages: options are registered with CLI11
 * together with their checks, the command line and then an optional config file are parsed, and
 * the combinations of options are judged. Texts with a structure of their own (effects, shift,
 * view, preset, save mode) are checked while parsing but kept as strings, and converted once
 * everything is known to fit together. The same small parsers serve the check and the conversion,
 * so the two cannot disagree. The output format is worked out here too, and the depth check asks
 * that same function.
 */
#include "cli/options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "cli/cli_lines.h"
#include "cli/console_text.h"
#include "cli/help_text.h"
#include "cli/language.h"
#include "cli/wildcards.h"
#include "core/input_file.h"
#include "image/bmp_writer.h"
#include "transform/effect_kernels.h"

namespace {

// Adjacent literals are joined, so LUMIVERT_VERSION must be defined as a quoted string.
constexpr const char* versionText = "lumivert-cli " LUMIVERT_VERSION "\n"
                                   "MIT License, Copyright (c) 2026 Lumivert developers";
constexpr const char* footerText =
    "Save modes:\n"
    "  trimmed    the picture at its own size (the default)\n"
    "  internal   the whole N x N work area, the picture centred in it, black around\n"
    "  visible    the view the window would show: --view WxH, zoomed by --zoom\n"
    "\n"
    "Examples:\n"
    "  lumivert-cli photo.jpg glow.jpg --effect 3 --lightness 620\n"
    "  lumivert-cli -j 4 --effect 6 --skip-existing photos/* --output-dir glow\n"
    "  lumivert-cli photo.jpg --gallery effects.png --tile 128\n";
// The --view error text spells this limit out as a number; change both together.
constexpr int32_t largestViewSide = 16384;
constexpr int largestJobCount = 1024;

// Whole text as a decimal integer.
template <typename T> bool ParseWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    // from_chars takes no leading blank or '+', and knows no octal: "064" gives 64. A number too
    // large for T is an error and leaves value as it was.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The stop == end test refuses trailing text: "12x" stops at the x and fails.
    return error == std::errc() && stop == end && !text.empty();
}

// "A<sep>B" as two integers.
template <typename T> bool ParsePair(const std::string& text, char separator, T& a, T& b) {
    // Splits at the first separator, so "3,4,5" fails because "4,5" is no whole number. When only
    // the second half is bad, a has already been overwritten.
    const size_t at = text.find(separator);
    if (at == std::string::npos) return false;
    return ParseWhole(std::string_view(text).substr(0, at), a) &&
           ParseWhole(std::string_view(text).substr(at + 1), b);
}

// "6:inverse" loses its suffix and gives number 6 with inverse set; a bare ":inverse" leaves an
// empty number and is refused. The range is tested only after ParseWhole succeeded, so an unset
// number is never read.
bool ParseEffect(const std::string& text, EffectStep& step) {
    std::string_view number = text;
    // Callers pass an uninitialised step, so the flag needs a value on the path without the suffix
    // as well.
    step.inverse = false;
    constexpr std::string_view inverseSuffix = ":inverse";
    if (number.ends_with(inverseSuffix)) {
        number.remove_suffix(inverseSuffix.size());
        step.inverse = true;
    }
    return ParseWhole(number, step.number) && step.number >= 1 && step.number <= effectCount;
}


// Adapts a yes/no test to CLI11's convention, where an empty string accepts and any other string
// is the error message. The empty description at the end keeps the check from adding words to the
// help.
CLI::Validator Checked(std::function<bool(const std::string&)> accept, std::string expected) {
    return CLI::Validator(
        [accept = std::move(accept), expected](std::string& text) {
            return accept(text) ? std::string() : "'" + text + "' is not " + expected;
        },
        "");
}

// An integer option read as decimal whatever its leading zeros (CLI11 would take "064" for
// octal), accepted when it lies in low..high.
template <typename T>
CLI::Option* AddDecimalOption(CLI::App& app, const std::string& name, T& target, const std::string& help,
                              T low, T high) {
    // Registered as a string option so that CLI11 does no number conversion of its own. The check
    // runs before the callback, which can therefore ignore ParseWhole's result. The callback holds
    // target by reference, so target must live until parsing, config file included, is over.
    return app
        .add_option_function<std::string>(name, [&target](const std::string& text) { ParseWhole(text, target); },
                                          help)
        ->check(Checked([low, high](const std::string& text) {
            T value{};
            return ParseWhole(text, value) && value >= low && value <= high;
        }, "a whole number from " + std::to_string(low) + " to " + std::to_string(high)));
}

// A size option: a power of two from low to high.
CLI::Option* AddPowerOfTwoOption(CLI::App& app, const std::string& name, int32_t& target, const std::string& help,
                                 int32_t low, int32_t high) {
    // The range check comes with AddDecimalOption and the power-of-two check is added to it; a
    // value must pass both.
    return AddDecimalOption(app, name, target, help, low, high)
        ->type_name("N")
        ->check(Checked([low, high](const std::string& t) {
            int32_t n = 0;
            // n & (n - 1) clears the lowest set bit, and only a power of two has nothing left: 128
            // & 127 is 0, while 96 & 95 is 64 and is refused. Zero would pass this test too, so
            // low must be at least 1.
            return ParseWhole(t, n) && n >= low && n <= high && (n & (n - 1)) == 0;
        }, "a power of two from " + std::to_string(low) + " to " + std::to_string(high)));
}

// The name and help of one slider's option; the accepted range is not here but comes from
// sliderRanges at registration.
struct SliderOption {
    const char* name;
    const char* help;
};
// The order is the slider index: entry i is paired with sliderRanges[i] and fills
// options.shownValues[i]. The ranges in the help texts are plain words and must be kept in step
// with sliderRanges by hand.
constexpr SliderOption sliderOptions[sliderCount] = {
    {"--lightness", "Lightness as shown, 0..999 (default 500)"},
    {"--saturation", "Saturation as shown, 0..999 (default 300)"},
    {"--hue", "Hue as shown, 0..600 (default 250)"},
    {"--original-level", "Original picture level as shown, -255..255 (default 0)"},
    {"--background-level", "Background picture level as shown, -255..255 (default 0)"},
};

// The position is what options.preset stores: "C" gives 2.
constexpr const char* presetNames[] = {"A", "B", "C", "D", "E", "F"};
// The position becomes options.saveMode and is compared with saveVisible, so the order must follow
// the save mode constants.
constexpr const char* saveModeNames[] = {"internal", "trimmed", "visible"};

// Position of text among the names, -1 when it is none of them.
template <size_t count> int ChoiceIndex(const char* const (&names)[count], const std::string& text) {
    // The match is exact and minds the case: among the presets "B" gives 1 and "b" gives -1.
    for (size_t i = 0; i < count; ++i)
        if (text == names[i]) return int(i);
    return -1;
}

// CLI11 would open the file by its narrow name, which Windows reads in the ANSI code page.
// Its values fill only the options the command line left unset.
void ReadConfigFile(CLI::App& app, const std::string& path) {
    std::FILE* file = nullptr;
    FileStamp stamp;
    // Whatever the reason the open failed, it is reported as a missing file. The exception is a
    // CLI::ParseError, which ParseCommandLine turns into a usage error.
    if (OpenRegularFile(path.c_str(), file, stamp) != 0) throw CLI::FileError::Missing(path);
    std::string text;
    char block[4096];
    // Appends just the count fread returned, so a short last block brings no leftover bytes along.
    for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, got);
    // Closed before parsing, because parse_from_stream throws on a bad line and would otherwise
    // leave the file open.
    std::fclose(file);
    std::istringstream stream(text);
    app.parse_from_stream(stream);
}

// Returns the exit status so that a caller can print and leave in one statement.
int UsageError(const std::string& message) {
    WriteText(stderr, "lumivert-cli: " + message + "\nRun with --help for more information.\n");
    return usageErrorStatus;
}

} // namespace

// CLI11 keeps references to the local variables below and to options, so they must all outlive
// both parses. After parsing, the language is settled first, then the files are divided into
// inputs and output, then the remaining texts are converted. A failed check returns at once and
// may leave options partly filled.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, CliOptions& options) {
    CLI::App app("Lays a glow or star effect over a picture and writes the result as a BMP, PNG, JPEG, TIFF or "
                 "other picture; with --output-dir, over many pictures at once.",
                 "lumivert-cli");
    app.set_version_flag("--version", versionText);
    app.formatter(std::make_shared<HelpFormatter>());
    // Must follow the call that installs HelpFormatter: the width is set on whichever formatter
    // the app holds at this moment.
    app.get_formatter()->column_width(26);
    app.footer(footerText);

    bool listEffects = false;
    app.add_flag("--list-effects", listEffects, "Print the forty effects as \"N<TAB>name\" and stop");
    std::vector<std::string> files;
    // Collects the names of all forms in one list; which of them are inputs is decided after
    // parsing, when --output-dir and --gallery are known.
    app.add_option("FILES", files,
                   "INPUT OUTPUT: the target picture (BMP, PNG, JPEG, TIFF, ...) and the picture to write "
                   "(in the format of its extension, else 24-bit BMP; replaced if it exists); '-' reads "
                   "standard input and writes standard output (PNG unless --format says); with "
                   "--output-dir, any number of INPUTs")
        ->type_name("FILE");
    // The returned pointer is kept for its count(), which tells an option that was given from one
    // left out. That way an empty DIR gets its own message instead of passing for no --output-dir.
    CLI::Option* outputDir =
        app.add_option("--output-dir", options.outputDir,
                       "Write each INPUT as DIR/<its name>, in its own format where one is written (else as "
                       "<name>.png), or with the extension of --format; DIR is created if missing")
            ->type_name("DIR");
    // The range starts at 1, so 0, meaning automatic, is reached only by leaving the option out.
    CLI::Option* jobs = AddDecimalOption(app, "-j,--jobs", options.jobs,
                                         "With --output-dir: pictures run at once (default: as many as the "
                                         "processors this run may use, fewer where memory is short)",
                                         1, largestJobCount)
                            ->type_name("N");
    // Shares options.output with the single form, which sets it from the second FILE only when
    // --gallery is absent.
    CLI::Option* gallery =
        app.add_option("--gallery", options.output,
                       "Write the forty effects on INPUT as one sheet of tiles, numbered, in list order "
                       "(in the format of its name); takes one INPUT and no --effect")
            ->type_name("SHEET");
    CLI::Option* tile = AddPowerOfTwoOption(app, "--tile", options.tileSize,
                                            "With --gallery: the side of a tile, a power of two 64..1024 "
                                            "(default 256)",
                                            smallestGalleryTile, largestGalleryTile);
    CLI::Option* skipExisting = app.add_flag("--skip-existing", options.skipExisting,
                                             "With --output-dir: leave outputs that exist as they are");

    // The default of 0 (automatic) lies outside the accepted range and cannot be typed.
    AddPowerOfTwoOption(app, "--size", options.workSize, "Work size, a power of two 64..8192 (default: automatic)",
                        64, 8192);
    app.add_option("--background", options.background, "Background picture (any format read; - standard input), centred, never scaled")
        ->type_name("FILE");

    std::vector<std::string> effectTexts;
    // A vector option would by default go on taking the words after it, so "--effect 3 photo.jpg"
    // would swallow the picture's name; allow_extra_args(false) limits each --effect to one value.
    app.add_option("--effect", effectTexts,
                   "Apply effect N (1..40, as numbered in the effect list); ':inverse' divides. "
                   "Repeatable, applied in order")
        ->type_name("N[:inverse]")
        ->allow_extra_args(false)
        ->check(Checked([](const std::string& t) {
            // A scratch step for the check only; the texts are parsed again into options.effects
            // after all checks.
            EffectStep step;
            return ParseEffect(t, step);
        }, "an effect number 1..40, optionally followed by ':inverse'"));

    // Holds the values until count() shows which were given. Zero is a legal value for a slider,
    // so it cannot stand for "not set".
    int32_t shown[sliderCount] = {};
    CLI::Option* shownOptions[sliderCount];
    for (int i = 0; i < sliderCount; ++i) {
        // Shown values run the other way from the stored ones.
        const int32_t a = ShownValue(i, sliderRanges[i].minimum);
        const int32_t b = ShownValue(i, sliderRanges[i].maximum);
        // The stored minimum may be the larger shown value, so the two ends are sorted; unsorted,
        // low would exceed high and no value would pass.
        shownOptions[i] = AddDecimalOption(app, sliderOptions[i].name, shown[i], sliderOptions[i].help,
                                           std::min(a, b), std::max(a, b))
                              ->type_name("V");
    }

    app.add_flag("--multiply", options.multiply, "Multiplicative compositing (default additive)");

    std::string shiftText;
    app.add_option("--shift", shiftText, "Circular shift, taken modulo the work size")
        ->type_name("X,Y")
        ->check(Checked([](const std::string& t) {
            // Used for the check alone. The whole int64_t range is accepted, and a number beyond
            // it is refused by ParseWhole.
            int64_t x, y;
            return ParsePair(t, ',', x, y);
        }, "two integers X,Y"));

    std::string presetText;
    app.add_option("--preset", presetText,
                   "Recall preset A..F: slider values, family and effect (options given override it)")
        ->type_name("A..F")
        ->check(Checked([](const std::string& t) { return ChoiceIndex(presetNames, t) >= 0; },
                        "one of the presets A, B, C, D, E, F"));
    app.add_option("--settings", options.settingsFile, "Read presets and strict reduction from a settings file")
        ->type_name("FILE");
    std::string configFile;
    // configurable(false) bars this option from config files: the file is read once, so another
    // one named inside it would never be opened.
    app.add_option("--config", configFile,
                   "Read options from a text file, a line each: the option's name without its dashes, "
                   "'=' and its value (lightness = 620, effect = [3, \"6:inverse\"], multiply = true); "
                   "options given on the command line override it")
        ->type_name("FILE")
        ->configurable(false);

    std::string saveModeText;
    app.add_option("--save-mode", saveModeText, "What to write (default trimmed; see Save modes below)")
        ->type_name("internal|trimmed|visible")
        ->check(Checked([](const std::string& t) { return ChoiceIndex(saveModeNames, t) >= 0; },
                        "one of the save modes internal, trimmed, visible"));
    std::string viewText;
    CLI::Option* view = app.add_option("--view", viewText, "View size for the visible mode")
        ->type_name("WxH")
        ->check(Checked([](const std::string& t) {
            int32_t w, h;
            // "800x600" gives 800 and 600; the sides are compared only once both have been parsed.
            return ParsePair(t, 'x', w, h) && w >= 1 && h >= 1 && w <= largestViewSide &&
                   h <= largestViewSide;
        }, "a view size WxH, each side 1..16384"));
    CLI::Option* zoom = AddDecimalOption(app, "--zoom", options.zoom,
                                         "Visible mode: zoom change of E steps after loading (-8..8)", -8, 8)
        ->type_name("E");
    app.add_flag("--strict-reduction", options.strictReduction, "Average instead of sample in reduced views");
    std::string formatText;
    // In the help text WebP stands for the whole group of further formats, whereas the check asks
    // about the very format named.
    app.add_option("--format", formatText,
                   "Output format whatever the output's name (default: from its extension, else BMP)")
        ->type_name(PlatformWritesFormat(PictureFormat::webp) ? "bmp|png|jpeg|tiff|webp|heic|avif|jxl"
                                                               : "bmp|png|jpeg|tiff")
        ->check(Checked([](const std::string& t) {
            // An unknown name and a known format that this build cannot write get the same error.
            const std::optional<PictureFormat> format = FormatFromName(t);
            return format && PlatformWritesFormat(*format);
        }, "a format this build writes"));
    // The empty description keeps CLI11's own range text out of the help.
    app.add_option("--quality", options.quality, "Quality of lossy formats, 1..100 (default 92)")
        ->type_name("Q")
        ->check(CLI::Range(lowestPictureQuality, highestPictureQuality).description(""));
    app.add_flag("--strip", options.strip,
                 "Write no EXIF, XMP or IPTC metadata (the colour profile stays: without it the colours change)");
    app.add_flag("--lossless", options.lossless, "WebP and JPEG XL: keep every pixel (--quality is then unused)");
    // The range alone would let 12 through, so a second check compares the text itself; it also
    // refuses "08".
    AddDecimalOption(app, "--depth", options.bitsPerChannel,
                     "Bits a channel of the output, 8 or 16 (16: PNG and TIFF only; default 8)", int32_t(8),
                     int32_t(16))
        ->type_name("8|16")
        ->check(Checked([](const std::string& t) { return t == "8" || t == "16"; }, "8 or 16"));
    app.add_flag("-q,--quiet", options.quiet, "Print errors only: no progress, bar or summary");
    app.add_flag("-v,--verbose", options.verbose, "Show the progress texts even when not on a terminal");
    app.add_flag("--timings", options.timings, "Print the time of each stage on standard error");
    std::string languageText;
    app.add_option("--lang", languageText,
                   "Language of the messages, progress texts and effect names (default: the user's, Japanese "
                   "for a Japanese locale, else English)")
        ->type_name("ja|en")
        ->check(Checked([](const std::string& t) { return LanguageFromName(t).has_value(); }, "ja or en"));

    try {
        app.parse(argc, argv);
        // The path is known only after the first parse. Errors in the file are thrown inside this
        // try and end as usage errors like those of the command line.
        if (!configFile.empty()) ReadConfigFile(app, configFile);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp and CallForVersion derive from ParseError, so they must be caught before it,
        // or --help would end as a usage error. exit prints the text and returns 0.
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return UsageError(e.what());
    }

    // Judged after the config file, since one of the two may come from there.
    if (options.quiet && options.verbose) return UsageError("--quiet and --verbose exclude each other");
    // The option's check has already accepted the text, so the optional holds a value here. Later
    // messages use this language, so it is settled before them.
    options.language = languageText.empty() ? UserLanguage() : *LanguageFromName(languageText);
    // Leaves before the file checks, so listing the effects needs no INPUT or OUTPUT.
    if (listEffects) {
        options.action = CliAction::listEffects;
        return std::nullopt;
    }
    if (tile->count() && !gallery->count()) return UsageError("--tile applies only with --gallery");
    if (gallery->count() && outputDir->count()) return UsageError("--gallery and --output-dir exclude each other");
    // OUTPUT is a name to make, never a pattern; the gallery's sheet is no FILE.
    const bool everyFileAnInput = outputDir->count() || gallery->count() || files.empty();
    // In the single form the last name is OUTPUT: of "a.jpg b.jpg" only the first is expanded. An
    // empty list counts as all inputs, which keeps size() - 1 from wrapping round.
    const size_t inputCount = everyFileAnInput ? files.size() : files.size() - 1;
    std::vector<std::string> inputs = ExpandWildcards({files.begin(), files.begin() + ptrdiff_t(inputCount)});
    // Puts OUTPUT, if there is one, back behind the expanded inputs. A pattern that matched three
    // pictures now makes four names, which the single form refuses below.
    inputs.insert(inputs.end(), files.begin() + ptrdiff_t(inputCount), files.end());
    files = std::move(inputs);
    if (outputDir->count()) {
        if (options.outputDir.empty()) return UsageError("--output-dir needs a folder name");
        if (files.empty()) return UsageError("--output-dir needs at least one INPUT");
        // The elements are std::string, so this compares the text and not the pointers. It runs
        // after the expansion and sees the final names.
        if (std::find(files.begin(), files.end(), standardStreamName) != files.end())
            return UsageError("- (standard input) cannot be an INPUT of --output-dir");
        // files is empty of use from here on: the branches below that read it run only without
        // --output-dir.
        options.batchInputs = std::move(files);
    } else {
        if (jobs->count()) return UsageError("--jobs applies only with --output-dir");
        if (skipExisting->count()) return UsageError("--skip-existing applies only with --output-dir");
    }
    if (gallery->count()) {
        if (options.output.empty()) return UsageError("--gallery needs a file name");
        if (files.size() != 1 || files[0].empty()) return UsageError("--gallery takes exactly one INPUT");
        if (!effectTexts.empty()) return UsageError("--gallery shows every effect: no --effect");
        // Tested by the texts, whose checks let no empty value through, so a non-empty text means
        // the option was given.
        if (!saveModeText.empty() || !shiftText.empty())
            return UsageError("--gallery writes whole tiles: no --save-mode or --shift");
        if (options.bitsPerChannel != 8) return UsageError("--gallery writes 8 bits a channel: no --depth 16");
        options.action = CliAction::gallery;
        options.input = files[0];
    } else if (!outputDir->count()) {
        // Counts the names after expansion, so one pattern can cause either error.
        if (files.size() < 2) return UsageError("INPUT and OUTPUT are both required");
        if (files.size() > 2) return UsageError("more than one INPUT needs --output-dir DIR\n");
        if (files[0].empty() || files[1].empty()) return UsageError("INPUT and OUTPUT must not be empty");
        options.input = files[0];
        options.output = files[1];
    }
    // Standard input can be read only once. In the batch form options.input is empty, and this
    // never applies.
    if (options.input == standardStreamName && options.background == standardStreamName)
        return UsageError(CliLineOf(CliLine::standardInputTwice, options.language));
    // Sliders not given stay unset, so that a preset or the default can supply them.
    for (int i = 0; i < sliderCount; ++i)
        if (shownOptions[i]->count()) options.shownValues[i] = shown[i];
    for (const std::string& text : effectTexts) {
        EffectStep step;
        // The result needs no test, because the option's check accepted the same text. Order and
        // repeats are kept, as effects are applied one after another.
        ParseEffect(text, step);
        options.effects.push_back(step);
    }
    // The checks rule out -1 here, so it keeps its meaning of no preset.
    if (!presetText.empty()) options.preset = ChoiceIndex(presetNames, presetText);
    if (!saveModeText.empty()) options.saveMode = ChoiceIndex(saveModeNames, saveModeText);
    if (!shiftText.empty()) ParsePair(shiftText, ',', options.shiftX, options.shiftY);
    if (!formatText.empty()) options.format = FormatFromName(formatText);
    // Read after --save-mode was applied; without that option the default, trimmed, makes --view
    // and --zoom errors.
    const bool visible = options.saveMode == saveVisible;
    if (visible && !view->count()) return UsageError("--save-mode visible needs --view WxH");
    if (!visible && view->count()) return UsageError("--view applies only to --save-mode visible");
    if (!visible && zoom->count()) return UsageError("--zoom applies only to --save-mode visible");
    if (visible) ParsePair(viewText, 'x', options.viewWidth, options.viewHeight);
    // Covers the single form and the gallery. A batch has no options.output, and its formats
    // depend on each output's name.
    if (!options.output.empty())
        if (const std::string refusal = DepthRefusal(options, options.output); !refusal.empty())
            return UsageError(refusal);
    return std::nullopt;
}

// --format wins even for standard output: "-" with --format jpeg gives JPEG, and PNG without it.
// The depth is copied unjudged; DepthRefusal tells whether the format holds it.
OutputFormat OutputFormatFor(const CliOptions& options, const std::string& output) {
    OutputFormat chosen;
    chosen.quality = options.quality;
    chosen.stripMetadata = options.strip;
    if (options.format) {
        chosen.format = *options.format;
    } else if (output == standardStreamName) {
        chosen.format = PictureFormat::png;
    } else {
        chosen.format = WrittenFormatOf(output);
    }
    chosen.lossless = options.lossless;
    chosen.bitsPerChannel = options.bitsPerChannel;
    return chosen;
}

std::string DepthRefusal(const CliOptions& options, const std::string& output) {
    // Asks OutputFormatFor so that the format judged is the one that will be written: with
    // --format png, an output called glow.jpg is judged as PNG.
    const PictureFormat format = OutputFormatFor(options, output).format;
    if (FormatHoldsDepth(format, options.bitsPerChannel)) return {};
    return "--depth " + std::to_string(options.bitsPerChannel) + " does not apply to " + FormatDisplayName(format) +
           " (" + output + "): 16 bits a channel are written in PNG and TIFF";
}
