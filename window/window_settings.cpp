#include "window/window_settings.h"

#include "window/seam_reporter.h"

Settings settings;
char programDirectory[directoryFieldBytes];

namespace {

constexpr const char* settingsFileName = "parameter.ini";

std::string SettingsPath() { return DirectoryText(programDirectory) + settingsFileName; }

} // namespace

void ResetSettings() { settings = DefaultSettings(); }

int ReadSettingsFile(const char* path) { return ReadSettingsFile(path, settings, SeamReporter()).ok(); }

int WriteSettingsFile(const char* path) { return WriteSettingsFile(path, settings, SeamReporter()).ok(); }

void LoadSettings() {
    const std::string path = SettingsPath();
    if (ReadSettingsFile(path.c_str())) return;
    ResetSettings();
    WriteSettingsFile(path.c_str());
}

void SaveSettings() { WriteSettingsFile(SettingsPath().c_str()); }
