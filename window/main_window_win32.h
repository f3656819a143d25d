#pragma once
// The main window: its handle table, its font, its window procedure and the handlers that
// belong to the window itself (creation, size, move, destruction, painting).
#include <windows.h>

#include "window/layout.h"
#include "window/window_state.h"
#include "engine/slider_values.h"

constexpr int presetCount = 6;
constexpr int spareButtonCount = 5;

// Every window of the program, created once and kept for the whole run.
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
};

extern MainWindowHandles handles;
// The module that holds the resources; set by WinMain.
extern HINSTANCE programInstance;
// "ＭＳ Ｐゴシック" 12 for the standard controls; lives until the process ends.
extern HFONT uiFont;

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

// CreateWindowExW's last argument is the WindowState the window works on for its whole life.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// That state, from any message after WM_NCCREATE; the controls reach it through their parent.
WindowState& WindowStateOf(HWND mainWindow);

// Message handlers of the main window, each in its own file.
void CreateMainWindowControls(WindowState& state, HWND window); // WM_CREATE
void LayOutMainWindow(WindowState& state, HWND window);         // WM_SIZE
void PaintMainWindow(const WindowState& state, HWND window);    // WM_PAINT
// viewPixels one to one into the view area of dc; nothing without a display bitmap.
void PaintViewPixels(const WindowState& state, HDC dc);

// Big buttons after a target picture was loaded (by the open command or a dropped file).
void EnableButtonsAfterLoad(const Workspace& workspace);

// Where every child goes for the window's present client size and status-bar height.
MainWindowLayout CurrentLayout(HWND window);
