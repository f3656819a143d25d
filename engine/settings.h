#pragma once
// The persisted record, stored raw as "parameter.ini" beside the executable.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/progress_reporter.h"

static_assert(std::endian::native == std::endian::little, "the settings file is little-endian");

constexpr size_t directoryFieldBytes = 1024;

struct PresetRecord {
    int32_t lightness;
    int32_t saturation;
    int32_t hue;
    int32_t originalLevel;
    int32_t backgroundLevel;
    int32_t additiveComposite;
    int32_t effect;
};

struct Settings {
    char lastOpenDirectory[directoryFieldBytes];
    char lastSaveDirectory[directoryFieldBytes];
    int32_t windowX;
    int32_t windowY;
    int32_t windowWidth;
    int32_t windowHeight;
    int32_t panelWidth;
    int32_t toolbarHeight;
    int32_t bigButtonWidth;
    int32_t sliderTopMargin;
    int32_t applyButtonHeight;
    int32_t valueBoxHeight;
    int32_t presetMarginY;
    int32_t presetMarginX;
    int32_t presetRowHeight;
    int32_t effectListHeight;
    int32_t additiveComposite;
    int32_t selectedEffect;
    int32_t strictReduction;
    PresetRecord presets[6];
};

static_assert(sizeof(PresetRecord) == 28);
static_assert(sizeof(Settings) == 2284);
static_assert(offsetof(Settings, lastOpenDirectory) == 0);
static_assert(offsetof(Settings, lastSaveDirectory) == 1024);
static_assert(offsetof(Settings, windowX) == 2048);
static_assert(offsetof(Settings, windowY) == 2052);
static_assert(offsetof(Settings, windowWidth) == 2056);
static_assert(offsetof(Settings, windowHeight) == 2060);
static_assert(offsetof(Settings, panelWidth) == 2064);
static_assert(offsetof(Settings, toolbarHeight) == 2068);
static_assert(offsetof(Settings, bigButtonWidth) == 2072);
static_assert(offsetof(Settings, sliderTopMargin) == 2076);
static_assert(offsetof(Settings, applyButtonHeight) == 2080);
static_assert(offsetof(Settings, valueBoxHeight) == 2084);
static_assert(offsetof(Settings, presetMarginY) == 2088);
static_assert(offsetof(Settings, presetMarginX) == 2092);
static_assert(offsetof(Settings, presetRowHeight) == 2096);
static_assert(offsetof(Settings, effectListHeight) == 2100);
static_assert(offsetof(Settings, additiveComposite) == 2104);
static_assert(offsetof(Settings, selectedEffect) == 2108);
static_assert(offsetof(Settings, strictReduction) == 2112);
static_assert(offsetof(Settings, presets) == 2116);
static_assert(offsetof(PresetRecord, lightness) == 0);
static_assert(offsetof(PresetRecord, saturation) == 4);
static_assert(offsetof(PresetRecord, hue) == 8);
static_assert(offsetof(PresetRecord, originalLevel) == 12);
static_assert(offsetof(PresetRecord, backgroundLevel) == 16);
static_assert(offsetof(PresetRecord, additiveComposite) == 20);
static_assert(offsetof(PresetRecord, effect) == 24);

// The values of a first start.
Settings DefaultSettings();

// The whole record from a file of exactly its size, or into a file; a failure leaves the
// record as it was (reading) and is reported by its settings message.
Result ReadSettingsFile(const char* path, Settings& into, ProgressReporter& reporter);
Result WriteSettingsFile(const char* path, const Settings& from, ProgressReporter& reporter);

// A directory field as text, never reading past its 1024 bytes (a damaged file may lack the zero).
std::string DirectoryText(const char (&field)[directoryFieldBytes]);
