#pragma once
// What the engine needs from whoever shows it: the window program implements these with
// Win32, the headless front end (command line, tests) records them.
//
// Texts are UTF-8. Where a text names a file, it is passed as a format holding one "%s" plus
// the path, so a front end can put the program's own words apart from the path.
#include <cstdint>
#include <optional>

// Modal error box owned by the main window, caption "Lumivert Ver.1.3", MB_ICONERROR.
void ShowErrorMessage(const char* format, const char* path = nullptr);
// Ownerless box of the settings file: the failure word as caption, the path as text, MB_ICONERROR.
void ShowSettingsFileError(const char* caption, const char* path);
// "%s は既に存在します。上書きしますか？" with Yes and No, No preselected. True for Yes.
bool AskOverwrite(const char* format, const char* path);
// MessageBeep(0xFFFFFFFF).
void DefaultBeep();
void ShowWaitCursor();
void ShowArrowCursor();
// Paints a text into part 0 of the status bar at once.
void ProgressLine(const char* format, const char* path = nullptr);
// SB_SETTEXT into part 0 of the status bar.
void SetStatusText(const char* text);
// The resize dialog for a picture of width x height, opened on the work size it would get:
// the work size chosen after OK, nothing after cancel.
std::optional<int32_t> AskWorkSize(int32_t width, int32_t height);

struct ZoomChoice {
    int32_t step; // relative zoom step; 0 is actual size
    int32_t strictReduction;
};
// The zoom dialog opened on shown (its step clamped to -8..8): the choice after OK, nothing
// after cancel.
std::optional<ZoomChoice> AskZoom(ZoomChoice shown);
// Marks the view area of the main window for repainting.
void InvalidateView();
// Waits for a view being rendered off the window's thread and drops those asked for: called
// before anything changes the picture's buffers.
void StopLiveView();

enum class ViewScrollBar { horizontal, vertical };
// SetScrollInfo (range 0..32767, page, position) followed by enabling or disabling the bar.
void SetViewScrollBar(ViewScrollBar bar, int page, int position, bool enabled);
// Both bars disabled (no picture).
void DisableViewScrollBars();
