#include "tests/support/recording_ui.h"


HeadlessUi headlessUi;

namespace {

void Record(UiEventKind kind, const char* format = nullptr, const char* path = nullptr,
            const char* caption = nullptr) {
    UiEvent event{kind, TextWithPath(format, path), format ? format : "", path ? path : "",
                  caption ? caption : ""};
    if (headlessUi.onEvent) headlessUi.onEvent(event);
    headlessUi.events.push_back(std::move(event));
}

} // namespace

std::vector<std::string> HeadlessUi::Texts(UiEventKind kind) const {
    std::vector<std::string> texts;
    for (const UiEvent& event : events)
        if (event.kind == kind) texts.push_back(event.text);
    return texts;
}

int HeadlessUi::Count(UiEventKind kind) const {
    int count = 0;
    for (const UiEvent& event : events) count += event.kind == kind;
    return count;
}

void ResetHeadlessUi() {
    auto onEvent = std::move(headlessUi.onEvent);
    headlessUi = HeadlessUi{};
    headlessUi.onEvent = std::move(onEvent);
}

void ShowErrorMessage(const char* format, const char* path) {
    Record(UiEventKind::errorMessage, format, path);
}

void ShowSettingsFileError(const char* caption, const char* path) {
    Record(UiEventKind::settingsFileError, "%s", path, caption);
}

bool AskOverwrite(const char* format, const char* path) {
    Record(UiEventKind::overwriteQuestion, format, path);
    return headlessUi.overwriteAnswer;
}

void DefaultBeep() { Record(UiEventKind::beep); }

void ShowWaitCursor() {
    Record(UiEventKind::waitCursor);
}

void ShowArrowCursor() {
    Record(UiEventKind::arrowCursor);
}

void ProgressLine(const char* format, const char* path) {
    Record(UiEventKind::progress, format, path);
}

void SetStatusText(const char* text) {
    Record(UiEventKind::statusText, text);
}

std::optional<int32_t> AskWorkSize(int32_t width, int32_t height) {
    headlessUi.resizeShownWidth = width;
    headlessUi.resizeShownHeight = height;
    Record(UiEventKind::resizeDialog);
    if (!headlessUi.resizeDialogResult) return std::nullopt;
    return headlessUi.resizeChoice;
}

std::optional<ZoomChoice> AskZoom(ZoomChoice shown) {
    headlessUi.zoomShown = shown;
    Record(UiEventKind::zoomDialog);
    if (!headlessUi.zoomDialogResult) return std::nullopt;
    return ZoomChoice{headlessUi.zoomChoice, headlessUi.strictChoice};
}

void InvalidateView() { Record(UiEventKind::invalidateView); }

void StopLiveView() {}

void SetViewScrollBar(ViewScrollBar bar, int page, int position, bool enabled) {
    ScrollBarRecord& record =
        bar == ViewScrollBar::horizontal ? headlessUi.horizontalBar : headlessUi.verticalBar;
    record = ScrollBarRecord{true, page, position, enabled};
}

void DisableViewScrollBars() {
    headlessUi.horizontalBar.set = headlessUi.verticalBar.set = true;
    headlessUi.horizontalBar.enabled = headlessUi.verticalBar.enabled = false;
}
