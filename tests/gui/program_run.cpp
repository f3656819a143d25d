#include "program_run.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/named_file.h"
#include "core/wide_path_win32.h"
#include "checks.h"
#include "window_probe.h"
#include "window/main_window_win32.h"

namespace {

struct WindowQuery {
    DWORD processId;
    const char* className;
    const char* caption;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter) {
    auto& query = *reinterpret_cast<WindowQuery*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != query.processId || !IsWindowVisible(window)) return TRUE;
    char text[256] = {};
    if (query.className) {
        GetClassNameA(window, text, sizeof text);
        if (std::strcmp(text, query.className) != 0) return TRUE;
    }
    if (query.caption) {
        wchar_t caption[256] = {};
        GetWindowTextW(window, caption, 256);
        if (Utf8FromWide(caption) != query.caption) return TRUE;
    }
    query.found = window;
    return FALSE;
}

} // namespace

std::string TestFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    // Without a backslash find_last_of gives npos, and npos + 1 is 0, so the folder is then an
    // empty string.
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string SettingsPath() { return TestFolder() + "parameter.ini"; }

bool WaitUntil(const std::function<bool()>& condition, int limitMs) {
    const ULONGLONG end = GetTickCount64() + limitMs;
    while (!condition()) {
        // The clock is read after the condition has failed, so even a limit of 0 gives the
        // condition one look.
        if (GetTickCount64() > end) return false;
        Sleep(20);
    }
    return true;
}

bool WaitUntilAnswered(HWND window, int limitMs) {
    // Not SMTO_ABORTIFHUNG: a long rendering is no reason to stop waiting.
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, UINT(limitMs), &ignored) != 0;
}

ProgramRun StartProgram(const char* givenCommandLine) {
    ProgramRun run;
    const std::string exe = TestFolder() + "lumivert.exe";
    std::string commandLine = givenCommandLine ? givenCommandLine : "\"" + exe + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // Under Wine on a busy host a start right after the last run's exit failed once in a fresh
    // clone's test run; the program had not started, so a few more tries are no hidden fault.
    DWORD error = 0;
    for (int attempt = 0; attempt < 5 && !run.process; ++attempt) {
        if (attempt > 0) Sleep(200);
        if (CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           TestFolder().c_str(), &startup, &info)) {
            // The thread handle is not needed again; the process handle stays open until
            // CloseProgram.
            CloseHandle(info.hThread);
            run.process = info.hProcess;
            run.processId = info.dwProcessId;
        } else {
            error = GetLastError();
        }
    }
    std::string what = "lumivert.exe starts";
    // The error of the last failed try is kept, so a start that succeeded on a later try still
    // reports it.
    if (error) what += " (error " + std::to_string(error) + (run.process ? " before a later try)" : ")");
    Check(run.process != nullptr, what);
    return run;
}

HWND FindProgramWindow(const ProgramRun& run, const char* className, const char* caption) {
    WindowQuery query{run.processId, className, caption, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

HWND WaitForProgramWindow(const ProgramRun& run, const char* className, const char* caption) {
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindProgramWindow(run, className, caption)) != nullptr; }, 15000);
    // The answer is not passed on: a window that stays silent for 15 seconds is still returned.
    if (found) WaitUntilAnswered(found, 15000);
    return found;
}

bool StartAndFindMainWindow(ProgramRun& run, const char* arguments) {
    // A pointer left over a button by an earlier run would light it.
    ParkPointer();
    std::string commandLine = "\"";
    commandLine += TestFolder() + "lumivert.exe\" ";
    if (arguments) commandLine += arguments;
    run = StartProgram(arguments ? commandLine.c_str() : nullptr);
    if (!run.process) return false;
    run.mainWindow = WaitForProgramWindow(run, mainWindowClassName, nullptr);
    Check(run.mainWindow != nullptr, std::string("a window of class \"") + mainWindowClassName + "\" appears");
    if (!run.mainWindow) return false;
    const bool ready = WaitForInputIdle(run.process, 15000) == 0 && WaitUntilAnswered(run.mainWindow);
    Check(ready, "the window is ready for input");
    return ready;
}

int CloseProgram(ProgramRun& run) {
    if (!run.process) return -1;
    // Posted, not sent, so that a busy program cannot hold the driver here; the limit lies in the
    // wait below.
    if (run.mainWindow) PostMessageA(run.mainWindow, WM_CLOSE, 0, 0);
    int code = -1;
    if (WaitForSingleObject(run.process, 15000) == WAIT_OBJECT_0) {
        DWORD exitCode = 0;
        GetExitCodeProcess(run.process, &exitCode);
        code = int(exitCode);
    } else {
        TerminateProcess(run.process, 99);
        WaitForSingleObject(run.process, 5000);
    }
    CloseHandle(run.process);
    // With the record emptied, a second call finds no process and returns -1 without touching the
    // closed handle.
    run = ProgramRun{};
    return code;
}

void WriteSettingsFixture(const std::function<void(Settings&)>& change) {
    Settings settings = DefaultSettings();
    change(settings);
    FILE* file = std::fopen(SettingsPath().c_str(), "wb");
    const bool written = file && std::fwrite(&settings, sizeof settings, 1, file) == 1;
    if (file) std::fclose(file);
    Check(written, "parameter.ini fixture written");
}

std::vector<unsigned char> ReadFileBytes(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (FILE* file = OpenNamedFile(path.c_str(), "rb")) {
        unsigned char block[4096];
        size_t got;
        while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + got);
        std::fclose(file);
    }
    return bytes;
}
