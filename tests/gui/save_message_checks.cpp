// The messages on the save path: nothing visible to save, and a name that cannot be written.
#include <windows.h>

#include <string>

#include "check_groups.h"
#include "checks.h"
#include "main_window_controls.h"
#include "window/main_window_win32.h"
#include "program_run.h"
#include "shown_texts.h"
#include "user_steps.h"
#include "window_probe.h"

namespace {

// Visible mode chosen while the window is too small to have a view.
void CheckNothingVisible(const ProgramRun& run) {
    Check(SetClientSize(run.mainWindow, 150, 100), "window shrunk below the panel's width");
    WaitUntilIdle(run);
    ReleaseBigButton(run, saveIndex, true);
    HWND modes = WaitForProgramWindow(run, "#32770", Shown(WindowText::save));
    if (!modes) return;
    ClickDialogButton(modes, 1028);
    AnswerDialog(modes, IDOK);
    HWND box = WaitForMessageBox(run);
    Check(box != nullptr, "a message instead of the save dialog");
    if (!box) return;
    CheckText(MessageBoxText(box), Shown(WindowText::nothingToSave), "the message");
    Check(GetWindow(box, GW_OWNER) == run.mainWindow, "owned by the main window");
    AnswerDialog(box, IDOK);
    WaitUntilIdle(run);
    Check(FindProgramWindow(run, "#32770", Shown(WindowText::saveTitle)) == nullptr, "and no save dialog follows");
    Check(SetClientSize(run.mainWindow, 600, 400), "window back to a size with a view");
    WaitUntilIdle(run);
}

// A folder named locked.bmp cannot be opened as a file: typing "locked" gets the extension,
// then the write is refused. (A read-only attribute does not stop writing under Wine as root.)
void CheckWriteRefused(const ProgramRun& run) {
    const std::string folder = InTestFolder("locked.bmp");
    Check(CreateDirectoryA(folder.c_str(), nullptr) != 0, "a folder named locked.bmp");
    if (!SaveThroughDialogs(run, InTestFolder("locked"))) return;
    HWND box = WaitForMessageBox(run);
    Check(box != nullptr, "saving as locked.bmp shows a message");
    if (!box) return;
    CheckText(MessageBoxText(box), ShownMessage(Result(WriteError::writeProtected, folder)), "the write-protection message");
    AnswerDialog(box, IDOK);
    WaitUntilIdle(run);
}

void CheckCancel(const ProgramRun& run) {
    ReleaseBigButton(run, saveIndex);
    HWND dialog = WaitForProgramWindow(run, "#32770", Shown(WindowText::saveTitle));
    if (!dialog) return;
    AnswerDialog(dialog, IDCANCEL);
    WaitUntilIdle(run);
    Check(FindProgramWindow(run, "#32770", nullptr) == nullptr, "a cancelled save dialog shows nothing more");
}

} // namespace

void RunSaveMessageChecks() {
    WriteSettingsFixture([](Settings&) {});
    const std::string picture = WritePatternPicture("picture.bmp", 120, 90);
    ProgramRun run;
    if (!StartAndFindMainWindow(run)) return;
    if (OpenThroughDialog(run, picture))
        Check(WaitUntil([&] { return ControlState(run, BigButton(run.mainWindow, saveIndex)) >= 1; }), "picture loaded");
    CheckNothingVisible(run);
    CheckWriteRefused(run);
    CheckCancel(run);
    CheckEqual(CloseProgram(run), 0, "exit code");
    const auto bytes = ReadFileBytes(SettingsPath());
    Check(bytes.size() == sizeof(Settings) && reinterpret_cast<const Settings*>(bytes.data())->lastSaveDirectory[0] == 0,
          "no save succeeded: lastSaveDirectory stays empty");
}
