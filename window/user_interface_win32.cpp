#include "window/user_interface_win32.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "core/text_with_path.h"
#include "core/wide_path_win32.h"
#include "window/main_window_win32.h"
#include "engine/view_geometry.h"

void Win32UserInterface::ShowErrorMessage(const char* format, const char* path) {
    MessageBoxW(handles.mainWindow, WideText(TextWithPath(format, path)).c_str(), WideText(programTitle).c_str(),
                MB_ICONERROR);
}

void Win32UserInterface::ShowSettingsFileError(const char* caption, const char* path) {
    MessageBoxW(nullptr, WideText(path).c_str(), WideText(caption).c_str(), MB_ICONERROR);
}

bool Win32UserInterface::AskOverwrite(const char* format, const char* path) {
    return MessageBoxW(handles.mainWindow, WideText(TextWithPath(format, path)).c_str(),
                       WideText(programTitle).c_str(), MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

void Win32UserInterface::StopLiveView() { liveView.Stop(); }

void Win32UserInterface::DefaultBeep() { MessageBeep(0xFFFFFFFF); }
void Win32UserInterface::ShowWaitCursor() { SetCursor(LoadCursor(nullptr, IDC_WAIT)); }
void Win32UserInterface::ShowArrowCursor() { SetCursor(LoadCursor(nullptr, IDC_ARROW)); }

void Win32UserInterface::SetStatusText(const char* text) {
    SendMessageW(handles.statusBar, SB_SETTEXTW, 0, LPARAM(WideText(text).c_str()));
    // The bar does not repaint a text equal to its stored one, which would leave the last
    // progress line (painted over the part directly) showing instead of it.
    RECT part;
    if (SendMessageW(handles.statusBar, SB_GETRECT, 0, LPARAM(&part)))
        InvalidateRect(handles.statusBar, &part, TRUE);
}

// The view area, from the panel's right edge and the tool bar's bottom to the scroll bars.
void Win32UserInterface::InvalidateView() {
    // A null window would invalidate every window of the desktop.
    if (!handles.mainWindow) return;
    const LayoutRect view = CurrentLayout(handles.mainWindow).viewArea;
    const RECT area{view.x, view.y, view.x + view.width, view.y + view.height};
    InvalidateRect(handles.mainWindow, &area, FALSE);
}

void Win32UserInterface::SetViewScrollBar(ViewScrollBar bar, int page, int position, bool enabled) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = viewScrollMaximum;
    info.nPage = UINT(page);
    info.nPos = position;
    HWND barWindow = bar == ViewScrollBar::horizontal ? handles.viewScrollH : handles.viewScrollV;
    SetScrollInfo(barWindow, SB_CTL, &info, TRUE);
    EnableScrollBar(barWindow, SB_CTL, enabled ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

void Win32UserInterface::DisableViewScrollBars() {
    EnableScrollBar(handles.viewScrollH, SB_CTL, ESB_DISABLE_BOTH);
    EnableScrollBar(handles.viewScrollV, SB_CTL, ESB_DISABLE_BOTH);
}
