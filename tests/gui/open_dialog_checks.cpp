// The buttons a load enables, the resize and zoom dialogs' preselections, and what the
// open and zoom dialogs leave in parameter.ini.
#include <string>

#include "check_groups.h"
#include "checks.h"
#include "main_window_controls.h"
#include "program_run.h"
#include "window/resources/resource_ids.h"
#include "shown_texts.h"
#include "user_steps.h"
#include "window_probe.h"

namespace {

// State 1 means enabled and 0 disabled. RunOpenDialogChecks polls this through WaitUntil, so a
// pass counts only when reload reads 0 while the five listed buttons read 1.
bool ButtonsAfterLoad(const ProgramRun& run) {
    for (int i : {saveIndex, effectIndex, loadBackgroundIndex, zoomInIndex, zoomOutIndex})
        if (ControlState(run, BigButton(run.mainWindow, i)) != 1) return false;
    return ControlState(run, BigButton(run.mainWindow, reloadIndex)) == 0;
}

// A right release of "拡大" asks for the step: "2 倍" preselected, strict reduction as stored.
void CheckZoomDialog(const ProgramRun& run) {
    ReleaseBigButton(run, zoomInIndex, true);
    HWND zoom = WaitForProgramWindow(run, "#32770", Shown(WindowText::zoomCaption));
    Check(zoom != nullptr, "a right release of \"拡大\" opens \"拡大縮小\"");
    // The checks below all address the dialog's children, so without a dialog they could only add
    // follow-on failures.
    if (!zoom) return;
    CheckEqual(SendMessageA(GetDlgItem(zoom, IDC_ZOOM_ACTUAL + 1), BM_GETCHECK, 0, 0), BST_CHECKED,
               "\"2 倍\" is preselected");
    CheckEqual(SendMessageA(GetDlgItem(zoom, IDC_STRICT_REDUCTION), BM_GETCHECK, 0, 0), BST_UNCHECKED,
               "\"厳密な縮小\" unchecked by default");
    CheckText(TextOf(GetDlgItem(zoom, IDC_ZOOM_FIRST)), Shown(WindowText::zoom1of256), "the first reduction choice");
    // The box starts unchecked, so one click turns it on. RunOpenDialogChecks later expects the
    // value 1 in the stored settings, which needs this click and the OK after it.
    ClickDialogButton(zoom, IDC_STRICT_REDUCTION);
    Check(AnswerDialog(zoom, IDOK), "OK closes the zoom dialog");
}

} // namespace

// One program run serves every step, and the settings fixture must be written before it starts
// because the zoom dialog's defaults are checked against it.
void RunOpenDialogChecks() {
    WriteSettingsFixture([](Settings&) {});
    const std::string picture = WritePatternPicture("picture.bmp", 640, 480);
    ProgramRun run;
    if (!StartAndFindMainWindow(run)) return;

    if (OpenThroughDialog(run, picture)) {
        Check(WaitUntil([&] { return ButtonsAfterLoad(run); }),
              "a left release loads the picture: save, effect, background and zoom enabled, reload not");
        // Looks once without waiting, which is why it comes after the wait for the buttons that
        // mark the end of the load.
        Check(FindProgramWindow(run, "#32770", Shown(WindowText::resizeCaption)) == nullptr, "no resize dialog after a left release");
    }

    if (OpenThroughDialog(run, picture, true)) {
        HWND resize = WaitForProgramWindow(run, "#32770", Shown(WindowText::resizeCaption));
        Check(resize != nullptr, "a right release opens \"ﾘｻｲｽﾞ\" after the file is chosen");
        if (resize) {
            // 640 x 480 fits 1024 first.
            CheckEqual(SendMessageA(GetDlgItem(resize, IDC_RESIZE_FIRST + 4), BM_GETCHECK, 0, 0), BST_CHECKED,
                       "\"1024 X 1024 ( 3.1 MBytes )\" is preselected");
            CheckText(TextOf(GetDlgItem(resize, IDOK)), Shown(WindowText::resizeRun), "OK button text");
            Check(AnswerDialog(resize, IDCANCEL), "cancel closes the resize dialog");
        }
    }
    CheckZoomDialog(run);
    // The settings are written at exit, so the program is closed before the file is read.
    CheckEqual(CloseProgram(run), 0, "exit code");
    const auto bytes = ReadFileBytes(SettingsPath());
    // The bytes are viewed as a Settings only when their count matches exactly; any other length,
    // an empty result included, fails the check.
    if (bytes.size() == sizeof(Settings)) {
        const auto& stored = *reinterpret_cast<const Settings*>(bytes.data());
        CheckText(DirectoryText(stored.lastOpenDirectory), TestFolder(), "the picture's folder is stored");
        CheckEqual(stored.strictReduction, 1, "strict reduction chosen in the zoom dialog is stored");
    } else {
        Check(false, "parameter.ini written at exit");
    }
}
