// Start-up: the window's records and settings, the window classes, the main window and the
// message loop.
#include <windows.h>

#include "window/window_language.h"
#include "core/wide_path_win32.h"
#include "window/program_directory.h"
#include "window/window_settings.h"
#include "window/window_placement.h"
#include "window/controls/big_button_win32.h"
#include "window/controls/toggle_button_win32.h"
#include "window/main_window_win32.h"
#include "window/resources/resource_ids.h"

namespace {

// Fits the saved window placement to the current screen size in pixels, which may differ from the
// one it was saved on.
void ClampSavedWindowToScreen(Settings& settings) {
    HDC screen = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    const int width = GetDeviceCaps(screen, HORZRES);
    const int height = GetDeviceCaps(screen, VERTRES);
    DeleteDC(screen);
    ClampWindowToScreen(settings, width, height);
}

// The three classes share everything but procedure and name; none has a background brush,
// so each window paints its whole client area itself.
bool RegisterProgramClass(WNDPROC procedure, const char* name) {
    // Kept in a named variable because lpszClassName points into it until RegisterClassExW
    // returns.
    const std::wstring className = WideText(name);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = programInstance;
    windowClass.hIcon = LoadIconW(programInstance, MAKEINTRESOURCEW(IDI_PROGRAM));
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    windowClass.lpszClassName = className.c_str();
    return RegisterClassExW(&windowClass) != 0;
}

bool RegisterProgramClasses() {
    // Registration stops at the first class that fails, and WinMain then exits before creating a
    // window.
    return RegisterProgramClass(MainWindowProc, mainWindowClassName) &&
           RegisterProgramClass(BigButtonProc, bigButtonClassName) &&
           RegisterProgramClass(ToggleButtonProc, toggleButtonClassName);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Set before the classes are registered, since RegisterProgramClass reads it for the instance
    // and the icon.
    programInstance = instance;
    windowLanguage = WindowLanguageOfSystem();
    MainWindow main;
    WindowState& state = main.state;
    // On failure the settings file is looked for in the current directory.
    GetProgramDirectory(state.programDirectory, sizeof state.programDirectory);
    // Follows the directory lookup, which decides where the settings file is sought, and precedes
    // the clamping and window creation that use the loaded placement.
    LoadSettings(state);
    state.workspace.transformDirection = 1;
    const Settings& settings = state.settings;
    ClampSavedWindowToScreen(state.settings);
    if (!RegisterProgramClasses()) return 0;
    RegisterGalleryClass();

    // The address of main travels as the creation parameter. The object lives on this stack frame,
    // which lasts until the message loop has ended.
    HWND window = CreateWindowExW(WS_EX_ACCEPTFILES, WideText(mainWindowClassName).c_str(),
                                  WideText(programTitle).c_str(), WS_OVERLAPPEDWINDOW, settings.windowX, settings.windowY,
                                  settings.windowWidth, settings.windowHeight, nullptr, nullptr,
                                  instance, &main);
    if (!window) return 0;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);

    MSG message{};
    // GetMessageW returns 0 for WM_QUIT and -1 on error, so testing for greater than zero ends the
    // loop in both cases.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Saved once the loop has ended, so changes made during the session are included; the early
    // returns above save nothing.
    SaveSettings(state);
    // After WM_QUIT, wParam holds the exit code given to PostQuitMessage.
    return int(message.wParam);
}
