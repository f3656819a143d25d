#pragma once
// Everything the window program keeps for its run, made once by its start-up and passed to
// every step: the workspace, the settings record, the generator of the random kinds, the drag
// under way, and the user interface the steps show themselves through.
#include "engine/settings.h"
#include "transform/random_generator.h"
#include "window/drag.h"
#include "window/seam_reporter.h"
#include "window/user_interface.h"
#include "window/workspace.h"

struct WindowState {
    explicit WindowState(UserInterface& ui) : ui(ui), reporter(ui) {}
    WindowState(const WindowState&) = delete;
    WindowState& operator=(const WindowState&) = delete;
    // The picture gives back its own buffers; the display bitmap is the window's.
    ~WindowState() { ReleaseBuffer(workspace.view.viewPixels); }

    Workspace workspace;
    Settings settings = DefaultSettings();
    // One sequence for the whole run of the window program.
    RandomGenerator random;
    // Executable's directory with its trailing backslash; empty when unknown.
    char programDirectory[directoryFieldBytes] = {};
    DragState drag;
    UserInterface& ui;
    SeamReporter reporter;
};
