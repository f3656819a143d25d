#pragma once
// The main window's children as the tests name them, and the texts they show.
#include <windows.h>

#include <array>

#include "window/window_texts.h"

struct BigButtonFacts {
    WindowText caption;
    WindowText description; // shown in the status bar while hovered
    int slot;
};

// In creation order.
inline constexpr std::array<BigButtonFacts, 7> bigButtons{{
    {WindowText::loadTarget, WindowText::loadTargetHint, 0},
    {WindowText::zoomIn, WindowText::zoomInHint, 4},
    {WindowText::zoomOut, WindowText::zoomOutHint, 5},
    {WindowText::save, WindowText::saveHint, 1},
    {WindowText::effect, WindowText::effectHint, 6},
    {WindowText::loadBackground, WindowText::loadBackgroundHint, 2},
    {WindowText::reload, WindowText::reloadHint, 3},
}};
// The values are positions in bigButtons, so both must keep the same order. slot is a separate
// numbering: "保存" has index 3 but slot 1.
enum BigButtonIndex { loadTargetIndex, zoomInIndex, zoomOutIndex, saveIndex, effectIndex, loadBackgroundIndex, reloadIndex };

inline constexpr const char* addCaption = "＋";
inline constexpr const char* multiplyCaption = "×";
inline constexpr const char* recordCaption = "●";

// The caption of a big button in the language shown.
const char* BigButtonCaption(int index);
HWND BigButton(HWND mainWindow, int index);
HWND Toggle(HWND mainWindow, const char* caption);
