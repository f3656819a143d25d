#pragma once
// Starting lumivert.exe from the driver's own folder (a fresh copy for each test run),
// finding its windows and ending it.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "window/window_settings.h"

struct ProgramRun {
    HANDLE process = nullptr;
    DWORD processId = 0;
    HWND mainWindow = nullptr;
};

// The folder of the driver and of the program under test, with its trailing backslash.
std::string TestFolder();
std::string SettingsPath();

// Polls the condition until it holds or the limit passes; true when it held.
bool WaitUntil(const std::function<bool()>& condition, int limitMs = 5000);
// Waits until the window's thread answers a sent message: it is back in its message loop (or a
// modal one) with the message it was handling done. Input still queued may come after.
bool WaitUntilAnswered(HWND window, int limitMs = 60000);

// commandLine null: the program's quoted full path, as the system gives it.
ProgramRun StartProgram(const char* commandLine = nullptr);
// A visible top-level window of the program's process with this class (null: any) and caption.
HWND FindProgramWindow(const ProgramRun& run, const char* className, const char* caption);
// Also waits until the window answers, so that a dialog has finished setting itself up.
HWND WaitForProgramWindow(const ProgramRun& run, const char* className, const char* caption);
// Starts the program with the pointer parked off its window, waits for the main window and then
// until the program first waits for input: the window is shown before its children are placed.
// False on failure, after a failed check.
// arguments (null: none) follow the program's quoted path.
bool StartAndFindMainWindow(ProgramRun& run, const char* arguments = nullptr);
// Closes the main window and waits for the process to end; its exit code, or -1 when it had
// to be killed.
int CloseProgram(ProgramRun& run);

// Writes parameter.ini beside the program: the default record with the given changes.
void WriteSettingsFixture(const std::function<void(Settings&)>& change);
std::vector<unsigned char> ReadFileBytes(const std::string& path);
