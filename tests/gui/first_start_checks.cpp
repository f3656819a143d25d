/*
 * Checks a start without a settings file, a second start that finds one, and starts whose command
 * line yields no directory. Message boxes are answered by posted commands, after which the main
 * window is awaited and parameter.ini is read back as raw bytes. The first run needs a folder
 * without parameter.ini, and the second relies on the file the first one left. The command line
 * cases come last, because they replace that file with fixtures of their own.
 */
#include <cstring>
#include <string>

#include "check_groups.h"
#include "checks.h"
#include "window/main_window_win32.h"
#include "program_run.h"
#include "shown_texts.h"
#include "window_probe.h"

namespace {

constexpr int messageBoxTextId = 0xFFFF;

// Compares the whole record byte by byte. The length is tested first, so memcmp never reads past
// the end of an empty or short file.
bool HoldsDefaults(const std::vector<unsigned char>& bytes) {
    const Settings defaults = DefaultSettings();
    return bytes.size() == sizeof defaults && std::memcmp(bytes.data(), &defaults, sizeof defaults) == 0;
}

// A command line the directory cannot be taken from: an "Error" box with a single OK button,
// then the program runs on with parameter.ini of the current directory (the test folder),
// which the fixture marks with its window position.
void CheckCommandLineWithoutDirectory() {
    struct Case {
        std::string commandLine;
        WindowText message;
    };
    // The backslashes in the first line belong to its argument; the program's name has none. The
    // second opens a quote before the full path and never closes it.
    const Case cases[] = {
        {"lumivert.exe C:\\pictures\\a.bmp", WindowText::noBackslash},
        {std::string(1, '"').append(TestFolder()).append("lumivert.exe"), WindowText::unclosedQuote},
    };
    for (const Case& c : cases) {
        // Written anew for each case, since a closing program stores its own settings.
        WriteSettingsFixture([](Settings& s) {
            s.windowX = 123;
            s.windowY = 45;
        });
        ProgramRun run = StartProgram(c.commandLine.c_str());
        if (!run.process) return;
        HWND box = WaitForProgramWindow(run, "#32770", "Error");
        Check(box != nullptr, "command line " + c.commandLine + ": an \"Error\" box");
        if (!box) {
            CloseProgram(run);
            continue;
        }
        CheckText(TextOf(GetDlgItem(box, messageBoxTextId)), Shown(c.message), "its text");
        Check(GetDlgItem(box, IDOK) && !GetDlgItem(box, IDCANCEL) && !GetDlgItem(box, IDNO), "OK is its only button");
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        run.mainWindow = WaitForProgramWindow(run, mainWindowClassName, nullptr);
        RECT outer{};
        GetWindowRect(run.mainWindow, &outer);
        Check(run.mainWindow && outer.left == 123 && outer.top == 45,
              "the main window opens where parameter.ini of the current directory puts it");
        CheckEqual(CloseProgram(run), 0, "exit code");
    }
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
    // The length is a plain number instead of sizeof(Settings), so a change to the record's layout
    // shows up here.
    CheckEqual(written.size(), 2284, "parameter.ini length right after start");
    Check(HoldsDefaults(written), "parameter.ini holds the default record");
    CheckEqual(CloseProgram(run), 0, "exit code");
    CheckEqual(ReadFileBytes(SettingsPath()).size(), 2284, "parameter.ini length after exit");

    // The second start finds the file and shows no box.
    if (!StartAndFindMainWindow(run)) return;
    Check(FindProgramWindow(run, "#32770", nullptr) == nullptr, "second start shows no box");
    CheckEqual(CloseProgram(run), 0, "exit code of the second run");

    CheckCommandLineWithoutDirectory();
}
