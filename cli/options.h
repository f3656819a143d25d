#pragma once
// What the command line asks for, read with CLI11.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/language.h"
#include "engine/effect_gallery.h"
#include "engine/slider_values.h"
#include "image/picture_format.h"
#include "image/picture_writer.h"
#include "image/save_region.h"

enum class CliAction { run, listEffects, gallery };

struct EffectStep {
    int number;   // 1..40: the number after "No'" in the effect list
    bool inverse; // divide by the kernel instead of multiplying
};

struct CliOptions {
    CliAction action = CliAction::run;
    std::string input;  // the single form: INPUT OUTPUT
    std::string output; // the gallery's sheet too
    int32_t tileSize = defaultGalleryTile; // the gallery's
    // The batch form: each input is written to outputDir in its own format where it can be.
    std::vector<std::string> batchInputs;
    std::string outputDir;
    int jobs = 0; // pictures run at once; 0: as many as the processors and memory allow
    bool skipExisting = false; // a batch leaves outputs that exist as they are
    int32_t workSize = 0; // 0: chosen automatically
    std::string background;
    std::vector<EffectStep> effects;
    // Shown slider values in index order (lightness .. background level); unset: default or preset.
    std::optional<int32_t> shownValues[sliderCount];
    bool multiply = false;
    int64_t shiftX = 0;
    int64_t shiftY = 0;
    int preset = -1; // 0 = A .. 5 = F; -1 none
    std::string settingsFile;
    int32_t saveMode = saveTrimmed; // the picture's own size
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    int32_t zoom = 0;
    bool strictReduction = false;
    std::optional<PictureFormat> format; // unset: from the output's name
    int32_t quality = defaultPictureQuality;
    bool strip = false; // no EXIF, XMP or IPTC in the outputs
    bool lossless = false;
    int32_t bitsPerChannel = 8; // --depth
    bool quiet = false; // errors only
    bool verbose = false;
    bool timings = false;
    Language language = Language::japanese; // --lang, else the user's
};

// The name that stands for standard input as INPUT and for standard output as OUTPUT.
inline constexpr const char* standardStreamName = "-";

// The format of an output: --format when given, else the name's extension where this build
// writes it, else BMP (PNG for standard output).
OutputFormat OutputFormatFor(const CliOptions& options, const std::string& output);

// The usage error of a --depth the output's format does not hold; empty where it holds it.
std::string DepthRefusal(const CliOptions& options, const std::string& output);

// Exit status of a usage error.
constexpr int usageErrorStatus = 2;

// Fills options and returns nothing when the run should go on; otherwise the exit status, after
// --help or --version (printed on standard output) or a usage error (on standard error).
std::optional<int> ParseCommandLine(int argc, const char* const* argv, CliOptions& options);
