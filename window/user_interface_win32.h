#pragma once
// The user interface on the real window: its message boxes, status bar, cursors, dialogs,
// view area and scroll bars.
#include "window/user_interface.h"

struct MainWindowHandles;
class LiveView;

class Win32UserInterface final : public UserInterface {
public:
    // Both belong to the main window, which outlives this.
    Win32UserInterface(const MainWindowHandles& handles, LiveView& liveView)
        : handles(handles), liveView(liveView) {}

    void ShowErrorMessage(const char* format, const char* path = nullptr) override;
    void ShowSettingsFileError(const char* caption, const char* path) override;
    bool AskOverwrite(const char* format, const char* path) override;
    void DefaultBeep() override;
    void ShowWaitCursor() override;
    void ShowArrowCursor() override;
    void ProgressLine(const char* format, const char* path = nullptr) override;  // its own file
    void SetStatusText(const char* text) override;
    std::optional<int32_t> AskWorkSize(int32_t width, int32_t height) override; // the resize dialog's file
    std::optional<ZoomChoice> AskZoom(ZoomChoice shown) override;              // the zoom dialog's file
    void InvalidateView() override;
    void StopLiveView() override;
    void SetViewScrollBar(ViewScrollBar bar, int page, int position, bool enabled) override;
    void DisableViewScrollBars() override;

private:
    const MainWindowHandles& handles;
    LiveView& liveView;
};
