#include "window/main_window_win32.h"

#include "window/controls/big_button_win32.h"
#include "window/commands_win32.h"
#include "window/drag_win32.h"
#include "window/drop_files_win32.h"
#include "window/gallery_window_win32.h"
#include "window/live_view_win32.h"
#include "window/sliders_win32.h"
#include "window/view_scroll_win32.h"

MainWindowHandles handles;
HINSTANCE programInstance = nullptr;
HFONT uiFont = nullptr;

namespace {

void RememberWindowPosition(Settings& settings, HWND window) {
    RECT outer;
    GetWindowRect(window, &outer);
    settings.windowX = outer.left;
    settings.windowY = outer.top;
}

void ReleaseWindowBuffers(Workspace& workspace) {
    ReleaseBuffer(workspace.picture.renderedPixels);
    ReleaseBuffer(workspace.view.viewPixels);
    ReleaseBuffer(workspace.picture.targetPixels);
    ReleaseBuffer(workspace.picture.workPlane);
}

} // namespace

// One case per message, each handled by a function of its own file (declared in
// main_window_win32.h or in that file's own header); every handled message returns 0 and
// everything else goes to the system.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
    }
    // A few messages come before WM_NCCREATE; none of them is handled here.
    auto* kept = reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!kept) return DefWindowProcW(window, message, wParam, lParam);
    WindowState& state = *kept;
    switch (message) {
    case WM_CREATE:
        CreateMainWindowControls(state, window);
        return 0;
    case WM_SIZE:
        LayOutMainWindow(state, window);
        return 0;
    case WM_MOVE:
        RememberWindowPosition(state.settings, window);
        return 0;
    case WM_PAINT:
        PaintMainWindow(state, window);
        return 0;
    case WM_COMMAND:
        HandleCommand(state, window, wParam);
        return 0;
    case WM_VSCROLL:
        if (!HandleSliderScroll(state, wParam, lParam)) HandleViewScroll(state, message, wParam);
        return 0;
    case WM_HSCROLL:
        HandleViewScroll(state, message, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        StartDragAtCursor(state, window);
        return 0;
    case WM_MOUSEMOVE:
        DragToCursor(state, window);
        return 0;
    case WM_LBUTTONUP:
        EndDragAtCursor(state, window);
        return 0;
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) != handles.effectList) return DefWindowProcW(window, message, wParam, lParam);
        ShowEffectListMenu(state, window, lParam);
        return 0;
    case WM_DROPFILES:
        OpenDroppedFiles(state, window, reinterpret_cast<HDROP>(wParam));
        return 0;
    case liveViewReadyMessage:
        ShowLiveView(state);
        return 0;
    case WM_DESTROY:
        EndLiveView();
        ReleaseWindowBuffers(state.workspace);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

WindowState& WindowStateOf(HWND mainWindow) {
    return *reinterpret_cast<WindowState*>(GetWindowLongPtrW(mainWindow, GWLP_USERDATA));
}

MainWindowLayout CurrentLayout(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    RECT bar{};
    GetWindowRect(handles.statusBar, &bar);
    return ComputeMainWindowLayout(client.right, client.bottom, bar.bottom - bar.top,
                                   GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL),
                                   WindowStateOf(window).settings);
}

void EnableButtonsAfterLoad(const Workspace& workspace) {
    const bool loaded = workspace.picture.renderedPixels && workspace.picture.workPlane;
    if (loaded && workspace.view.viewPixels) {
        SetBigButtonState(handles.zoomInButton, bigButtonNormal);
        SetBigButtonState(handles.zoomOutButton, bigButtonNormal);
    }
    if (loaded) {
        SetBigButtonState(handles.saveButton, bigButtonNormal);
        SetBigButtonState(handles.effectButton, bigButtonNormal);
        SetBigButtonState(handles.loadBackgroundButton, bigButtonNormal);
        SetBigButtonState(handles.reloadButton, bigButtonDisabled);
    }
}
