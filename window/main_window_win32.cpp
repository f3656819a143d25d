/*
 * Routes the main window's messages to their handlers and works out its layout and button states
 * on request. The MainWindow pointer passed at creation is put into the window's user data at
 * WM_NCCREATE, and later messages read it back from there. Window position and the release of the
 * pixel buffers are dealt with here; most other messages go on to functions that get the record or
 * its state. The layout is computed from the live window and the settings at each call, so sizing
 * and painting start from the same figures.
 */
#include "window/main_window_win32.h"

#include "window/controls/big_button_win32.h"
#include "window/commands_win32.h"
#include "window/drag_win32.h"
#include "window/drop_files_win32.h"
#include "window/gallery_window_win32.h"
#include "window/live_view_win32.h"
#include "window/sliders_win32.h"
#include "window/view_scroll_win32.h"

HINSTANCE programInstance = nullptr;

namespace {

// Screen coordinates of the outer frame; the size is stored separately, when WM_SIZE is handled.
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
    // The pointer is stored before the lookup below, so WM_NCCREATE itself already finds the
    // record. It then reaches the default case, where the system's answer lets the creation go on.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
    }
    // A few messages come before WM_NCCREATE; none of them is handled here.
    auto* kept = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!kept) return DefWindowProcW(window, message, wParam, lParam);
    MainWindow& main = *kept;
    WindowState& state = main.state;
    switch (message) {
    case WM_CREATE:
        CreateMainWindowControls(main, window);
        return 0;
    case WM_SIZE:
        LayOutMainWindow(main, window);
        return 0;
    case WM_MOVE:
        RememberWindowPosition(state.settings, window);
        return 0;
    case WM_PAINT:
        PaintMainWindow(state, window);
        return 0;
    case WM_COMMAND:
        HandleCommand(main, window, wParam);
        return 0;
    case WM_VSCROLL:
        // The sliders and the view's vertical bar both report through WM_VSCROLL. The sliders are
        // asked first, and the view scrolls only when they turn the message down.
        if (!HandleSliderScroll(main, wParam, lParam)) HandleViewScroll(main, message, wParam);
        return 0;
    case WM_HSCROLL:
        HandleViewScroll(main, message, wParam);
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
        // wParam is the window that was right-clicked; the menu belongs to the effect list alone,
        // and other windows get the system's handling.
        if (reinterpret_cast<HWND>(wParam) != main.handles.effectList)
            return DefWindowProcW(window, message, wParam, lParam);
        ShowEffectListMenu(main, lParam);
        return 0;
    case WM_DROPFILES:
        OpenDroppedFiles(main, window, reinterpret_cast<HDROP>(wParam));
        return 0;
    case liveViewReadyMessage:
        // A window procedure runs on the thread that created the window, so Show is called on that
        // thread.
        main.liveView.Show(state, window);
        return 0;
    case WM_DESTROY:
        // The live view is ended while the workspace's buffers still exist; keep this order, since
        // Show works with the same state that holds them.
        main.liveView.End();
        ReleaseWindowBuffers(state.workspace);
        // Makes the message loop's GetMessageW return 0, which is how the loop learns that the
        // window is gone.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

MainWindow& MainWindowOf(HWND mainWindow) {
    return *reinterpret_cast<MainWindow*>(GetWindowLongPtrW(mainWindow, GWLP_USERDATA));
}

// Needs the status bar to exist already, because its height is measured rather than assumed. The
// client rectangle starts at 0,0, so its right and bottom are the width and height.
MainWindowLayout CurrentLayout(HWND mainWindow) {
    const MainWindow& main = MainWindowOf(mainWindow);
    RECT client{};
    GetClientRect(mainWindow, &client);
    // Starts at zero, so if the bar's rectangle cannot be read the layout simply gets a bar height
    // of 0.
    RECT bar{};
    GetWindowRect(main.handles.statusBar, &bar);
    return ComputeMainWindowLayout(client.right, client.bottom, bar.bottom - bar.top,
                                   GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL),
                                   main.state.settings);
}

// Buttons are only switched on here when their buffers exist; with a buffer missing they keep
// their present state. Zooming asks for the display bitmap as well, so a picture without one can
// be saved but not zoomed.
void EnableButtonsAfterLoad(const MainWindowHandles& handles, const Workspace& workspace) {
    const bool loaded = workspace.picture.renderedPixels && workspace.picture.workPlane;
    if (loaded && workspace.view.viewPixels) {
        SetBigButtonState(handles.zoomInButton, bigButtonNormal);
        SetBigButtonState(handles.zoomOutButton, bigButtonNormal);
    }
    if (loaded) {
        SetBigButtonState(handles.saveButton, bigButtonNormal);
        SetBigButtonState(handles.effectButton, bigButtonNormal);
        SetBigButtonState(handles.loadBackgroundButton, bigButtonNormal);
        // Reload goes the opposite way from the others: a finished load disables it.
        SetBigButtonState(handles.reloadButton, bigButtonDisabled);
    }
}
