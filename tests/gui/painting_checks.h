#pragma once
// What the main window, the big buttons and the toggles paint, read pixel by pixel from a
// screenshot of the main window's client area.
#include <windows.h>

#include <string>

#include "window/window_settings.h"
#include "window/layout.h"
#include "screen_capture.h"

// The window's own surface: tool bar and panel in the face colour with their engraved lines,
// the slider labels, the square between the scroll bars and the view's checkerboard.
void CheckMainWindowPainting(const ScreenPixels& shot, const MainWindowLayout& layout,
                             const Settings& layoutSettings);

// Where a big button's caption and picture were painted, in the button's client coordinates.
struct BigButtonMarks {
    RECT caption;
    RECT picture;
};

// A big button at place (its rectangle in the main window) in state 0, 1, 2 or 3: caption
// colour, frame, and caption and picture inside the places their state gives them.
BigButtonMarks CheckBigButtonPainting(const ScreenPixels& shot, const RECT& place, int state,
                                      const std::string& caption);

// A toggle's frame: raised while off, sunken while on.
void CheckToggleFrame(const ScreenPixels& shot, const RECT& place, bool on, const std::string& name);
