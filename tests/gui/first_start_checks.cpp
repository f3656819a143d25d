#include <cstring>

#include "check_groups.h"
#include "checks.h"
#include "mainwindow/main_window_win32.h"
#include "program_run.h"
#include "window_probe.h"

namespace {

constexpr int messageBoxTextId = 0xFFFF;

bool HoldsDefaults(const std::vector<unsigned char>& bytes) {
    ResetSettings();
    return bytes.size() == sizeof settings && std::memcmp(bytes.data(), &settings, sizeof settings) == 0;
}

} // namespace

void RunFirstStartChecks() {
    ProgramRun run = StartProgram();
    if (!run.process) return;

    HWND box = WaitForProgramWindow(run, "#32770", "Not Found");
    Check(box != nullptr, "first start shows the \"Not Found\" box");
    if (box) {
        CheckText(TextOf(GetDlgItem(box, messageBoxTextId)), SettingsPath(), "the box names the settings file");
        Check(ReadFileBytes(SettingsPath()).empty(), "parameter.ini is not written while the box is open");
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    run.mainWindow = WaitForProgramWindow(run, mainWindowClassName, nullptr);
    Check(run.mainWindow != nullptr, "the main window opens after the box is answered");
    const auto written = ReadFileBytes(SettingsPath());
    CheckEqual(written.size(), 2284, "parameter.ini length right after start");
    Check(HoldsDefaults(written), "parameter.ini holds the default record");
    CheckEqual(CloseProgram(run), 0, "exit code");
    CheckEqual(ReadFileBytes(SettingsPath()).size(), 2284, "parameter.ini length after exit");

    // The second start finds the file and shows no box.
    if (!StartAndFindMainWindow(run)) return;
    Check(FindProgramWindow(run, "#32770", nullptr) == nullptr, "second start shows no box");
    CheckEqual(CloseProgram(run), 0, "exit code of the second run");
}
