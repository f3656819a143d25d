/*
 * Reads and writes the settings record through the window's reporter, so failures are shown.
 */
#include "window/window_settings.h"

namespace {

constexpr const char* settingsFileName = "parameter.ini";

std::string SettingsPath(const WindowState& state) {
    return DirectoryText(state.programDirectory) + settingsFileName;
}

} // namespace

int ReadSettingsFile(WindowState& state, const char* path) {
    // Three arguments pick the overload that takes the record and the reporter, so this does not
    // call itself.
    return ReadSettingsFile(path, state.settings, state.reporter).ok();
}

int WriteSettingsFile(WindowState& state, const char* path) {
    return WriteSettingsFile(path, state.settings, state.reporter).ok();
}

void LoadSettings(WindowState& state) {
    const std::string path = SettingsPath(state);
    if (ReadSettingsFile(state, path.c_str())) return;
    // The whole record is replaced, so nothing from a failed read stays in it.
    state.settings = DefaultSettings();
    WriteSettingsFile(state, path.c_str());
}

void SaveSettings(WindowState& state) { WriteSettingsFile(state, SettingsPath(state).c_str()); }
