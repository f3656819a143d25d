// Names outside every ANSI code page in the window: a PNG named café_사진_🌟.png opened
// through the dialog and dropped, each saved through the save dialog as 出力_🌟.png and
// compared with lumivert-cli.exe's file; the overwrite question and a message name such
// files as they are.
#include <windows.h>

#include <string>

#include "check_groups.h"
#include "checks.h"
#include "core/named_file.h"
#include "main_window_controls.h"
#include "window/main_window_win32.h"
#include "program_run.h"
#include "shown_texts.h"
#include "user_steps.h"
#include "window_probe.h"

namespace {

constexpr const char* pictureName = "café_사진_🌟.png";
constexpr const char* savedName = "出力_🌟.png";

bool Loaded(const ProgramRun& run) { return ControlState(run, BigButton(run.mainWindow, saveIndex)) == 1; }

void CheckSavedAs(const ProgramRun& run, const std::string& picture, const std::string& what) {
    const std::string saved = InTestFolder(savedName);
    RemoveNamedFile(saved.c_str());
    if (SaveThroughDialogs(run, saved))
        Check(SameAsCli(saved, picture, {}), what + ", saved as " + savedName + ": equal to lumivert-cli's");
}

void CheckOpenedThroughDialog(const ProgramRun& run, const std::string& picture) {
    if (!OpenThroughDialog(run, picture)) return;
    Check(WaitUntil([&] { return Loaded(run); }), std::string(pictureName) + " opens through the dialog");
    WaitUntilIdle(run);
    CheckSavedAs(run, picture, "opened through the dialog");
}

void CheckDropped(const ProgramRun& run, const std::string& picture, const std::string& other) {
    // Another picture first, so the save shows which one the drop loaded.
    if (!OpenThroughDialog(run, other)) return;
    WaitUntilIdle(run);
    Check(DropFilesUntilLoaded(run, {picture}, programTitle) == nullptr,
          std::string(pictureName) + " dropped loads without a message");
    CheckSavedAs(run, picture, "dropped");
}

void CheckOverwriteQuestion(const ProgramRun& run) {
    const std::string saved = InTestFolder(savedName);
    if (!SaveThroughDialogs(run, saved)) return;
    HWND question = WaitForMessageBox(run);
    Check(question != nullptr, std::string("saving over ") + savedName + " asks first");
    if (!question) return;
    CheckText(MessageBoxText(question), ShownWithPath(WindowText::overwriteQuestion, saved),
              "the question names it as it is");
    AnswerDialog(question, IDNO);
    WaitUntilIdle(run);
}

} // namespace

void RunFileNameChecks() {
    WriteSettingsFixture([](Settings&) {});
    const std::string picture = WritePatternPictureAs(pictureName, 300, 200);
    const std::string other = WritePatternPicture("other.bmp", 100, 100);
    ProgramRun run;
    if (!StartAndFindMainWindow(run)) return;
    CheckOpenedThroughDialog(run, picture);
    CheckDropped(run, picture, other);
    CheckOverwriteQuestion(run);
    OpenUnreadableThroughDialog(run, "メモ_🌟.png", "the message names メモ_🌟.png as it is");
    CheckEqual(CloseProgram(run), 0, "exit code");
}
