#pragma once
// The window's own texts, in Japanese and in English (the engine's messages and the effect
// names have tables of their own).
#include <optional>
#include <string_view>

#include "core/language.h"

enum class WindowText {
    loadTarget,
    loadTargetHint,
    zoomIn,
    zoomInHint,
    zoomOut,
    zoomOutHint,
    save,
    saveHint,
    effect,
    effectHint,
    loadBackground,
    loadBackgroundHint,
    reload,
    reloadHint,
    lightness,
    saturation,
    hue,
    originalLevel,
    backgroundLevel,
    applyValues,
    openTitle,
    saveTitle,
    bmpFilter,
    pictureFilter,
    allFilter,
    pngFilter,
    jpegFilter,
    tiffFilter,
    png16Filter,
    tiff16Filter,
    nothingToSave,
    oneFileOnly,
    overwriteQuestion,
    cancel,
    methodCaption,
    forward,
    inverse,
    inverseWarning,
    parameterDetails,
    inPreparation,
    resizeCaption,
    resizeRun,
    zoomCaption,
    strictReduction,
    actualSize,
    saveInternal,
    saveTrimmed,
    saveVisible,
    galleryTitle,
    galleryMenu,
    zoom1of256,
    zoom1of128,
    zoom1of64,
    zoom1of32,
    zoom1of16,
    zoom1of8,
    zoom1of4,
    zoom1of2,
    zoom2,
    zoom4,
    zoom8,
    zoom16,
    zoom32,
    zoom64,
    zoom128,
    zoom256,
};
inline constexpr int windowTextCount = int(WindowText::zoom256) + 1;

// The text in the language asked for.
const char* WindowTextOf(WindowText text, Language language);
// The id whose Japanese text this is, for the dialog templates, which hold the Japanese.
std::optional<WindowText> WindowTextFromJapanese(std::string_view japanese);
