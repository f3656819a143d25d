#pragma once
// The main window: its handle table, its font, its window procedure and the handlers that
// belong to the window itself (creation, size, move, destruction, painting).
#include <windows.h>

#include <memory>

#include "window/gallery_window_win32.h"
#include "window/layout.h"
#include "window/live_view_win32.h"
#include "window/user_interface_win32.h"
#include "window/window_state.h"
#include "engine/slider_values.h"

constexpr int presetCount = 6;
constexpr int spareButtonCount = 5;

// Every control of the main window, created with it and kept for the whole run.
struct MainWindowHandles {
    HWND mainWindow = nullptr;
    HWND statusBar = nullptr;
    HWND viewScrollV = nullptr;
    HWND viewScrollH = nullptr;
    HWND loadTargetButton = nullptr;
    HWND saveButton = nullptr;
    HWND loadBackgroundButton = nullptr;
    HWND reloadButton = nullptr;
    HWND zoomInButton = nullptr;
    HWND zoomOutButton = nullptr;
    HWND effectButton = nullptr;
    HWND sliders[sliderCount] = {};
    HWND valueBoxes[sliderCount] = {};
    HWND applyValuesButton = nullptr;
    HWND recordToggle = nullptr;
    HWND addToggle = nullptr;
    HWND multiplyToggle = nullptr;
    HWND presetButtons[presetCount] = {};
    HWND spareButtons[spareButtonCount] = {};
    HWND effectList = nullptr;
    // "ＭＳ Ｐゴシック" 12 for the standard controls and the gallery; lives until the process ends.
    HFONT font = nullptr;
};

// What the main window owns on the Win32 side around the portable state: made by WinMain,
// handed to CreateWindowExW and reached from the window's handle.
struct MainWindow {
    MainWindow() : ui(handles, liveView), state(ui) {}
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    MainWindowHandles handles;
    LiveView liveView;
    // The effect gallery while its window is open.
    std::unique_ptr<Gallery> gallery;
    Win32UserInterface ui;
    WindowState state;
};

// The module that holds the resources: a fact of the process, set once by WinMain.
extern HINSTANCE programInstance;

inline constexpr const char* programTitle = "Lumivert Ver.1.3";
inline constexpr const char* mainWindowClassName = "Lumivert Ver.1.3 Owner";

// Control identifiers and commands.
enum : int {
    statusBarId = 40001,
    loadTargetCommand = 40002,
    loadBackgroundCommand = 40003,
    zoomInCommand = 40004,
    zoomOutCommand = 40005,
    reloadCommand = 40006,
    saveCommand = 40007,
    effectCommand = 40008,
    recordToggleCommand = 40009,
    firstPresetCommand = 40010,
    effectListId = 40016,
    addToggleCommand = 40017,
    multiplyToggleCommand = 40018,
    firstSpareButtonId = 40019,
    applyValuesCommand = 40024,
};

// CreateWindowExW's last argument is the MainWindow the window works on for its whole life.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// That record, from any message after WM_NCCREATE; the controls reach it through their parent.
MainWindow& MainWindowOf(HWND mainWindow);

// Message handlers of the main window, each in its own file.
void CreateMainWindowControls(MainWindow& main, HWND window); // WM_CREATE
void LayOutMainWindow(MainWindow& main, HWND window);         // WM_SIZE
void PaintMainWindow(const WindowState& state, HWND window);  // WM_PAINT
// viewPixels one to one into the view area of dc; nothing without a display bitmap.
void PaintViewPixels(const WindowState& state, HDC dc);

// Big buttons after a target picture was loaded (by the open command or a dropped file).
void EnableButtonsAfterLoad(const MainWindowHandles& handles, const Workspace& workspace);

// Where every child goes for the window's present client size and status-bar height.
MainWindowLayout CurrentLayout(HWND mainWindow);
