/*
 * Keeps the program's settings as one record in memory and stores it as raw bytes in a file under
 * the program directory. Loading falls back to the built-in defaults, and writes them out, when
 * the file can't be read whole; saving writes the current record. The path is built from
 * programDirectory on each call, so that has to be set first.
 */
#include "app/settings.h"

#include <cstdio>
#include <cstring>

#include "app/user_interface.h"

Settings settings;
char programDirectory[directoryFieldBytes];

namespace {

constexpr const char* settingsFileName = "parameter.ini";

constexpr PresetRecord defaultPresets[6] = {
    {369, 699, 350, 0, 0, 1, 0},     // A
    {79, 951, 470, 0, 0, 1, 5},      // B
    {349, 719, 360, 0, 0, 1, 35},    // C
    {199, 299, 0, 0, 0, 1, 15},      // D
    {289, 229, 380, 0, 0, 1, 11},    // E
    {199, 489, 30, -255, 0, 0, 32},  // F
};

std::string SettingsPath() { return DirectoryText(programDirectory) + settingsFileName; }

} // namespace

std::string DirectoryText(const char (&field)[directoryFieldBytes]) {
    // strnlen stops at the end of the field, so a directory that fills it with no terminating zero
    // is still read within bounds.
    return std::string(field, strnlen(field, directoryFieldBytes));
}

void ResetSettings() {
    std::memset(settings.lastOpenDirectory, 0, sizeof settings.lastOpenDirectory);
    std::memset(settings.lastSaveDirectory, 0, sizeof settings.lastSaveDirectory);
    settings.windowX = 0;
    settings.windowY = 0;
    settings.windowWidth = 600;
    settings.windowHeight = 400;
    settings.panelWidth = 180;
    settings.toolbarHeight = 64;
    settings.bigButtonWidth = 80;
    settings.sliderTopMargin = 20;
    settings.applyButtonHeight = 20;
    settings.valueBoxHeight = 22;
    settings.presetMarginY = 3;
    settings.presetMarginX = 3;
    settings.presetRowHeight = 20;
    settings.effectListHeight = 20;
    settings.additiveComposite = 1;
    settings.selectedEffect = 0;
    settings.strictReduction = 0;
    std::memcpy(settings.presets, defaultPresets, sizeof settings.presets);
}

int ReadSettingsFile(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        ShowSettingsFileError("Not Found", path);
        return 0;
    }
    // The file is the record's memory image, so a change to the record's layout changes the file
    // format. A short file fails the check below, but has by then overwritten part of settings.
    const size_t got = std::fread(&settings, 1, sizeof settings, file);
    std::fclose(file);
    if (got != sizeof settings) {
        ShowSettingsFileError("Data Error", path);
        return 0;
    }
    return 1;
}

int WriteSettingsFile(const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        ShowSettingsFileError("Write Error", path);
        return 0;
    }
    const size_t put = std::fwrite(&settings, 1, sizeof settings, file);
    // A full disk may only show when the buffered block is flushed.
    const bool closed = std::fclose(file) == 0;
    if (put != sizeof settings || !closed) {
        ShowSettingsFileError("Disk Quota Error", path);
        return 0;
    }
    return 1;
}

void LoadSettings() {
    const std::string path = SettingsPath();
    if (ReadSettingsFile(path.c_str())) return;
    // Replaces what a short read may have left. If the write then fails, the defaults still serve
    // in memory.
    ResetSettings();
    WriteSettingsFile(path.c_str());
}

void SaveSettings() { WriteSettingsFile(SettingsPath().c_str()); }
