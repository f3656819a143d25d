#pragma once
// The window's user-interface calls for the tests, fuzzers and benchmarks: records what would
// have been shown, answers the questions from preset replies, and optionally forwards each event.
#include <functional>
#include <string>
#include <vector>

#include "core/text_with_path.h"
#include "window/user_interface.h"

enum class UiEventKind {
    errorMessage,
    settingsFileError,
    overwriteQuestion,
    beep,
    waitCursor,
    arrowCursor,
    progress,
    statusText,
    resizeDialog,
    zoomDialog,
    invalidateView,
};

struct UiEvent {
    UiEventKind kind;
    std::string text;    // the shown text, "%s" replaced by the path
    std::string format;  // the text as the program wrote it, before the path was put in
    std::string path;    // the path, or empty
    std::string caption; // settings file errors only
};

struct ScrollBarRecord {
    bool set = false;
    int page = 0;
    int position = 0;
    bool enabled = false;
};

struct HeadlessUi {
    std::vector<UiEvent> events;
    // Replies to the questions.
    bool overwriteAnswer = true;
    int resizeDialogResult = 0;   // 1 = OK with resizeChoice, 0 = cancel
    int resizeChoice = 0;         // the work size chosen on OK
    int zoomDialogResult = 0;     // 1 = OK with zoomChoice and strictChoice, 0 = cancel
    int zoomChoice = 0;
    int strictChoice = 0;
    // What the last dialogs were opened on.
    int32_t resizeShownWidth = 0;
    int32_t resizeShownHeight = 0;
    ZoomChoice zoomShown{};
    ScrollBarRecord horizontalBar;
    ScrollBarRecord verticalBar;
    // Called for every event as it happens (the command line prints from here).
    std::function<void(const UiEvent&)> onEvent;

    // Texts of the events of one kind, in order.
    std::vector<std::string> Texts(UiEventKind kind) const;
    int Count(UiEventKind kind) const;
};

extern HeadlessUi headlessUi;

// Forgets the recorded events and puts the replies back to their defaults.
void ResetHeadlessUi();
