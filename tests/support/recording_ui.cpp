/*
 * Stands in for the window: calls that would show or ask something become entries in events, and
 * questions are answered from the preset fields. Record is the one place where events are made.
 * The scroll bar calls bypass it and keep just the latest state of each bar, so they appear in
 * neither events nor onEvent.
 */
#include "tests/support/recording_ui.h"

void RecordingUi::Record(UiEventKind kind, const char* format, const char* path, const char* caption) {
    UiEvent event{kind, TextWithPath(format, path), format ? format : "", path ? path : "",
                  caption ? caption : ""};
    // Called before the event is stored, so a callback finds only the earlier ones in events.
    if (onEvent) onEvent(event);
    events.push_back(std::move(event));
}

std::vector<std::string> RecordingUi::Texts(UiEventKind kind) const {
    std::vector<std::string> texts;
    for (const UiEvent& event : events)
        if (event.kind == kind) texts.push_back(event.text);
    return texts;
}

int RecordingUi::Count(UiEventKind kind) const {
    int count = 0;
    for (const UiEvent& event : events) count += event.kind == kind;
    return count;
}

void RecordingUi::ShowErrorMessage(const char* format, const char* path) {
    Record(UiEventKind::errorMessage, format, path);
}

void RecordingUi::ShowSettingsFileError(const char* caption, const char* path) {
    // The format is a bare "%s", so the event's text is the path alone and the caption stays in
    // its own field.
    Record(UiEventKind::settingsFileError, "%s", path, caption);
}

bool RecordingUi::AskOverwrite(const char* format, const char* path) {
    Record(UiEventKind::overwriteQuestion, format, path);
    // Read after Record, so an onEvent callback can still change the answer to this very question.
    return overwriteAnswer;
}

void RecordingUi::DefaultBeep() { Record(UiEventKind::beep); }

void RecordingUi::ShowWaitCursor() { Record(UiEventKind::waitCursor); }

void RecordingUi::ShowArrowCursor() { Record(UiEventKind::arrowCursor); }

void RecordingUi::ProgressLine(const char* format, const char* path) {
    Record(UiEventKind::progress, format, path);
}

void RecordingUi::SetStatusText(const char* text) { Record(UiEventKind::statusText, text); }

std::optional<int32_t> RecordingUi::AskWorkSize(int32_t width, int32_t height) {
    // Stored before Record, so a callback on the dialog event can already see the size it was
    // opened with.
    resizeShownWidth = width;
    resizeShownHeight = height;
    Record(UiEventKind::resizeDialog);
    // Zero means cancel, and any other value counts as OK. As with the overwrite question, a
    // callback may set the reply.
    if (!resizeDialogResult) return std::nullopt;
    return resizeChoice;
}

std::optional<ZoomChoice> RecordingUi::AskZoom(ZoomChoice shown) {
    zoomShown = shown;
    Record(UiEventKind::zoomDialog);
    if (!zoomDialogResult) return std::nullopt;
    return ZoomChoice{zoomChoice, strictChoice};
}

void RecordingUi::InvalidateView() { Record(UiEventKind::invalidateView); }

void RecordingUi::SetViewScrollBar(ViewScrollBar bar, int page, int position, bool enabled) {
    ScrollBarRecord& record = bar == ViewScrollBar::horizontal ? horizontalBar : verticalBar;
    record = ScrollBarRecord{true, page, position, enabled};
}

void RecordingUi::DisableViewScrollBars() {
    // Page and position keep their last values; set marks that the bars were touched even if
    // SetViewScrollBar never ran.
    horizontalBar.set = verticalBar.set = true;
    horizontalBar.enabled = verticalBar.enabled = false;
}
