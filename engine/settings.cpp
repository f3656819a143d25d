/*
 * Supplies the first-start record and moves it to and from disk as one raw block of
 * sizeof(Settings) bytes. Reading checks the size but not the fields, so callers get the stored
 * numbers as they stand. Both file functions pass their failures through Failed with the caller's
 * reporter.
 */
#include "engine/settings.h"

#include <cstdio>
#include <cstring>

#include "core/input_file.h"
#include "core/named_file.h"

namespace {

constexpr PresetRecord defaultPresets[6] = {
    {369, 699, 350, 0, 0, 1, 0},     // A
    {79, 951, 470, 0, 0, 1, 5},      // B
    {349, 719, 360, 0, 0, 1, 35},    // C
    {199, 299, 0, 0, 0, 1, 15},      // D
    {289, 229, 380, 0, 0, 1, 11},    // E
    {199, 489, 30, -255, 0, 0, 32},  // F
};

} // namespace

// A field with no zero in it gives all 1024 characters.
std::string DirectoryText(const char (&field)[directoryFieldBytes]) {
    return std::string(field, strnlen(field, directoryFieldBytes));
}

Settings DefaultSettings() {
    // Value initialisation zeroes the whole record, which makes both directory fields empty text.
    Settings defaults{};
    defaults.windowX = 0;
    defaults.windowY = 0;
    defaults.windowWidth = 600;
    defaults.windowHeight = 400;
    defaults.panelWidth = 180;
    defaults.toolbarHeight = 64;
    defaults.bigButtonWidth = 80;
    defaults.sliderTopMargin = 20;
    defaults.applyButtonHeight = 20;
    defaults.valueBoxHeight = 22;
    defaults.presetMarginY = 3;
    defaults.presetMarginX = 3;
    defaults.presetRowHeight = 20;
    defaults.effectListHeight = 20;
    defaults.additiveComposite = 1;
    defaults.selectedEffect = 0;
    defaults.strictReduction = 0;
    std::memcpy(defaults.presets, defaultPresets, sizeof defaults.presets);
    return defaults;
}

Result ReadSettingsFile(const char* path, Settings& into, ProgressReporter& reporter) {
    InputFile file;
    if (const Result opened = OpenInputFile(path, file); !opened) {
        // A file that opened but is no regular file (a folder, a FIFO, a device) holds no record.
        const bool opens = opened.systemError < 0;
        return Failed(reporter, Result(opens ? SettingsError::dataError : SettingsError::notFound, path, 0,
                                       opened.systemError));
    }
    Settings read;
    // A longer file is refused as well as a shorter one. Reading into a local keeps the caller's
    // record unchanged when the read falls short.
    if (file.Size() != int64_t(sizeof read) || std::fread(&read, 1, sizeof read, file.File()) != sizeof read)
        return Failed(reporter, Result(SettingsError::dataError, path));
    into = read;
    return {};
}

Result WriteSettingsFile(const char* path, const Settings& from, ProgressReporter& reporter) {
    std::FILE* file = OpenNamedFile(path, "wb");
    if (!file) return Failed(reporter, Result(SettingsError::writeError, path));
    const size_t put = std::fwrite(&from, 1, sizeof from, file);
    // A full disk may only show when the buffered block is flushed.
    const bool closed = std::fclose(file) == 0;
    // The close comes before this test, so a short write does not leave the file open.
    if (put != sizeof from || !closed) return Failed(reporter, Result(SettingsError::diskQuotaError, path));
    return {};
}

