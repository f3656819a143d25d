#pragma once
// A dragged slider's view, rendered off the window's thread by one worker: the newest
// values win, and the window's thread never waits for a render it asked for.
#include <windows.h>

#include "window/window_state.h"

// Posted to the main window when a live view is ready to be shown.
inline constexpr UINT liveViewReadyMessage = WM_APP + 1;

// Asks for the view rendered with the workspace's current values and view; returns at once.
// A request not yet taken is replaced.
void RequestLiveView(const WindowState& state);
// On liveViewReadyMessage: the finished view into the view bitmap, repainted, where the view
// has not moved since it was asked for; asked for again where it has.
void ShowLiveView(WindowState& state);
// Ends the worker, when the window goes.
void EndLiveView();
