#pragma once
// The window's user interface for the tests, fuzzers and benchmarks: records what would have
// been shown, answers the questions from preset replies, and optionally forwards each event.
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

class RecordingUi final : public UserInterface {
public:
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
    // Called for every event as it happens.
    std::function<void(const UiEvent&)> onEvent;

    // Texts of the events of one kind, in order.
    std::vector<std::string> Texts(UiEventKind kind) const;
    int Count(UiEventKind kind) const;

    void ShowErrorMessage(const char* format, const char* path = nullptr) override;
    void ShowSettingsFileError(const char* caption, const char* path) override;
    bool AskOverwrite(const char* format, const char* path) override;
    void DefaultBeep() override;
    void ShowWaitCursor() override;
    void ShowArrowCursor() override;
    void ProgressLine(const char* format, const char* path = nullptr) override;
    void SetStatusText(const char* text) override;
    std::optional<int32_t> AskWorkSize(int32_t width, int32_t height) override;
    std::optional<ZoomChoice> AskZoom(ZoomChoice shown) override;
    void InvalidateView() override;
    void StopLiveView() override {}
    void SetViewScrollBar(ViewScrollBar bar, int page, int position, bool enabled) override;
    void DisableViewScrollBars() override;

private:
    void Record(UiEventKind kind, const char* format = nullptr, const char* path = nullptr,
                const char* caption = nullptr);
};
