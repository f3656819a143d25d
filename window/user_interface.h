#pragma once
// What the window's steps need from whoever shows them: the window program passes in its
// Win32 implementation, the tests a recording one.
//
// Texts are UTF-8. Where a text names a file, it is passed as a format holding one "%s" plus
// the path, so an implementation can put the program's own words apart from the path.
#include <cstdint>
#include <optional>

struct ZoomChoice {
    int32_t step; // relative zoom step; 0 is actual size
    int32_t strictReduction;
};

enum class ViewScrollBar { horizontal, vertical };

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Modal error box owned by the main window, caption "Lumivert Ver.1.3", MB_ICONERROR.
    virtual void ShowErrorMessage(const char* format, const char* path = nullptr) = 0;
    // Ownerless box of the settings file: the failure word as caption, the path as text, MB_ICONERROR.
    virtual void ShowSettingsFileError(const char* caption, const char* path) = 0;
    // "%s は既に存在します。上書きしますか？" with Yes and No, No preselected. True for Yes.
    virtual bool AskOverwrite(const char* format, const char* path) = 0;
    // MessageBeep(0xFFFFFFFF).
    virtual void DefaultBeep() = 0;
    virtual void ShowWaitCursor() = 0;
    virtual void ShowArrowCursor() = 0;
    // Paints a text into part 0 of the status bar at once.
    virtual void ProgressLine(const char* format, const char* path = nullptr) = 0;
    // SB_SETTEXT into part 0 of the status bar.
    virtual void SetStatusText(const char* text) = 0;
    // The resize dialog for a picture of width x height, opened on the work size it would get:
    // the work size chosen after OK, nothing after cancel.
    virtual std::optional<int32_t> AskWorkSize(int32_t width, int32_t height) = 0;
    // The zoom dialog opened on shown (its step clamped to -8..8): the choice after OK, nothing
    // after cancel.
    virtual std::optional<ZoomChoice> AskZoom(ZoomChoice shown) = 0;
    // Marks the view area of the main window for repainting.
    virtual void InvalidateView() = 0;
    // Waits for a view being rendered off the window's thread and drops those asked for: called
    // before anything changes the picture's buffers.
    virtual void StopLiveView() = 0;
    // SetScrollInfo (range 0..32767, page, position) followed by enabling or disabling the bar.
    virtual void SetViewScrollBar(ViewScrollBar bar, int page, int position, bool enabled) = 0;
    // Both bars disabled (no picture).
    virtual void DisableViewScrollBars() = 0;
};
