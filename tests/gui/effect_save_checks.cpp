// Loading with both buttons, the effect forwards and inverse, reload, and the three save
// modes through the dialogs, each file compared with what lumivert-cli.exe writes.
#include <string>

#include "check_groups.h"
#include "checks.h"
#include "main_window_controls.h"
#include "window/main_window_win32.h"
#include "program_run.h"
#include "window/resources/resource_ids.h"
#include "shown_texts.h"
#include "user_steps.h"
#include "window_probe.h"

namespace {

// "No'3 星", third in the list: lumivert-cli's --effect 3.
constexpr int starListPosition = 2;
const std::string starEffect = "3";

// 54 bytes of headers, then three bytes a pixel. Row padding is left out, which holds while 3 * n
// is a multiple of four, as it is for the sizes used here: 256 gives 54 + 196608 = 196662 and 512
// gives 786486.
long long BmpFileSize(int n) { return 54 + 3LL * n * n; }

bool Loaded(const ProgramRun& run) { return ControlState(run, BigButton(run.mainWindow, saveIndex)) >= 1; }

int ReloadState(const ProgramRun& run) { return ControlState(run, BigButton(run.mainWindow, reloadIndex)); }

// Loads with a left release, where the program picks the work size, then with a right release,
// which asks for one. The picture stays loaded at 256, and the later steps build on that: their
// lumivert-cli runs pass --size 256, and ReloadAndOverwrite compares with the sized.bmp written
// here.
void LoadWithBothButtons(const ProgramRun& run, const std::string& picture) {
    if (OpenThroughDialog(run, picture)) Check(WaitUntil([&] { return Loaded(run); }), "left release: picture loaded, buttons enabled");
    // Named without an extension, as the program adds .bmp itself; the bytes are therefore read
    // from automatic.bmp.
    const std::string automatic = InTestFolder("automatic");
    if (SaveThroughDialogs(run, automatic))
        CheckEqual(ReadFileBytes(automatic + ".bmp").size(), BmpFileSize(512),
                   "300 x 200 loaded with a left release works at 512: \"automatic\" saved as automatic.bmp");

    if (!OpenAtSizeThroughDialog(run, picture, 2, "right release")) return;
    const std::string sized = InTestFolder("sized.bmp");
    if (SaveThroughDialogs(run, sized)) {
        CheckEqual(ReadFileBytes(sized).size(), BmpFileSize(256), "\"256 X 256 ( 197 kBytes )\" chosen: work size 256");
        Check(SameAsCli(sized, picture, {"--size", "256"}), "sized.bmp equals lumivert-cli --size 256");
    }
}

// Forward, inverse through the method dialog, then forward again with a plain release.
void ApplyForwardInverseForward(const ProgramRun& run, const std::string& picture) {
    ChooseEffectInList(run, starListPosition);
    Check(RunBigButton(run, effectIndex), "\"ルミベール\" runs to \"完了\"");
    CheckEqual(ReloadState(run), 1, "\"再読込\" enabled after the effect");
    TakeScreenshot(run, "after-effect");

    ReleaseBigButton(run, effectIndex, true);
    HWND method = WaitForProgramWindow(run, "#32770", Shown(WindowText::methodCaption));
    Check(method != nullptr, "a right release of \"ルミベール\" opens \"ルミベール方法\"");
    if (!method) return;
    CheckEqual(SendMessageA(GetDlgItem(method, IDC_FORWARD), BM_GETCHECK, 0, 0), BST_CHECKED, "\"正変換\" preselected");
    ClickDialogButton(method, IDC_INVERSE);
    CheckEqual(SendMessageA(GetDlgItem(method, IDC_INVERSE), BM_GETCHECK, 0, 0), BST_CHECKED, "\"逆変換\" chosen");
    // OK runs the inverse at once, and the choice does not last: the next left release goes
    // forward again. The picture has then had three runs, in the order of the --effect options
    // below.
    AnswerDialog(method, IDOK);
    WaitUntilIdle(run);
    Check(RunBigButton(run, effectIndex), "the next left release runs to \"完了\"");

    const std::string chain = InTestFolder("chain.bmp");
    if (SaveThroughDialogs(run, chain))
        Check(SameAsCli(chain, picture, {"--size", "256", "--effect", starEffect, "--effect", starEffect + ":inverse",
                                          "--effect", starEffect}),
              "forward, inverse, forward again: chain.bmp equals lumivert-cli --effect 3 --effect 3:inverse --effect 3");

    ReleaseBigButton(run, effectIndex, true);
    method = WaitForProgramWindow(run, "#32770", Shown(WindowText::methodCaption));
    if (method) AnswerDialog(method, IDCANCEL);
    WaitUntilIdle(run);
    Check(FindProgramWindow(run, "#32770", programTitle) == nullptr, "cancelling \"ルミベール方法\" shows no message");
    // A fresh name raises no overwrite question, and chain.bmp stays as it is for this comparison
    // and for ReloadAndOverwrite.
    const std::string cancelled = InTestFolder("cancelled.bmp");
    if (SaveThroughDialogs(run, cancelled))
        Check(SameBytes(ReadFileBytes(cancelled), ReadFileBytes(chain)), "and applies nothing: cancelled.bmp equals chain.bmp");
}

// Reload, then saving over chain.bmp: No (the preselected answer) keeps it, Yes replaces it.
void ReloadAndOverwrite(const ProgramRun& run) {
    Check(RunBigButton(run, reloadIndex), "\"再読込\" runs to \"完了\"");
    CheckEqual(ReloadState(run), 0, "\"再読込\" disabled after reloading");
    const std::string chain = InTestFolder("chain.bmp");
    const auto before = ReadFileBytes(chain);
    for (int answer : {IDNO, IDYES}) {
        if (!SaveThroughDialogs(run, chain)) return;
        HWND question = WaitForMessageBox(run);
        Check(question != nullptr, "saving over chain.bmp asks first");
        if (!question) return;
        CheckText(MessageBoxText(question), ShownWithPath(WindowText::overwriteQuestion, chain), "the overwrite question");
        // The style also carries window bits such as WS_CHILD and WS_VISIBLE, so the mask leaves
        // just the button kind to compare.
        CheckEqual(GetWindowLongA(GetDlgItem(question, IDNO), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON,
                   "No is the preselected answer (the default push button)");
        AnswerDialog(question, answer);
        WaitUntilIdle(run);
    }
    const auto after = ReadFileBytes(chain);
    // Reloading takes the picture back to its state before the effect, still at size 256, so the
    // replaced file must match sized.bmp byte for byte.
    Check(!SameBytes(before, after) && SameBytes(after, ReadFileBytes(InTestFolder("sized.bmp"))),
          "No kept chain.bmp, Yes replaced it with the reloaded picture");
}

// Applies the effect once to the reloaded picture, then saves it in mode 1 (trimmed), mode 2
// (visible) and without a mode. The order matters: the dialog must remember mode 1 from the save
// just before, and the plain save has to follow mode 2 to show that a left release goes back to
// mode 0. The effect stays applied for LoadBackground.
void SaveInEveryMode(const ProgramRun& run, const std::string& picture) {
    Check(RunBigButton(run, effectIndex), "\"ルミベール\" after reload runs to \"完了\"");
    const std::vector<std::string> effect{"--size", "256", "--effect", starEffect};

    const std::string trimmed = InTestFolder("trimmed.BMP");
    if (SaveThroughDialogs(run, trimmed, 1)) {
        std::vector<std::string> options = effect;
        options.insert(options.end(), {"--save-mode", "trimmed"});
        Check(SameAsCli(trimmed, picture, options), "trimmed.BMP (kept as named) equals lumivert-cli --save-mode trimmed");
    }

    ReleaseBigButton(run, saveIndex, true);
    HWND modes = WaitForProgramWindow(run, "#32770", Shown(WindowText::save));
    if (modes) {
        CheckEqual(SendMessageA(GetDlgItem(modes, IDC_SAVE_TRIMMED), BM_GETCHECK, 0, 0), BST_CHECKED,
                   "\"保存\" opens on the mode chosen last");
        AnswerDialog(modes, IDCANCEL);
    }
    // lumivert-cli has no window, so it is told the size of the view area; the window must keep
    // this size until the save is done.
    const SIZE view = ViewAreaSize(run.mainWindow);
    const std::string visible = InTestFolder("visible.bmp");
    if (SaveThroughDialogs(run, visible, 2)) {
        std::vector<std::string> options = effect;
        options.insert(options.end(), {"--save-mode", "visible", "--view",
                                       std::to_string(view.cx) + "x" + std::to_string(view.cy)});
        Check(SameAsCli(visible, picture, options), "visible.bmp equals lumivert-cli --save-mode visible --view " +
                                                        std::to_string(view.cx) + "x" + std::to_string(view.cy));
    }

    const std::string internal = InTestFolder("internal.bmp");
    if (SaveThroughDialogs(run, internal))
        Check(SameAsCli(internal, picture, effect), "a left release after the visible mode saves mode 0: internal.bmp");
}

// "背景読込" through the open dialog, shown at level 200 ("背景" is the fifth value box).
void LoadBackground(const ProgramRun& run, const std::string& picture) {
    // At 50 x 300 the background has neither the shape nor the size of the 256 x 256 picture, so
    // the program and lumivert-cli have to fit it alike.
    const std::string background = WritePatternPicture("background.bmp", 50, 300);
    ReleaseBigButton(run, loadBackgroundIndex);
    if (!ChooseFileName(run, Shown(WindowText::openTitle), background)) return;
    WaitUntilIdle(run);
    const auto boxes = ChildrenOfClass(run.mainWindow, "Edit");
    // The level box is taken by its place, so index 4 means it only while the window has five
    // boxes.
    if (boxes.size() != 5) return;
    SendMessageA(boxes[4], WM_SETTEXT, 0, LPARAM("200"));
    ClickControl(run, ChildWithId(run.mainWindow, applyValuesCommand));
    const std::string composite = InTestFolder("background-composite.bmp");
    if (SaveThroughDialogs(run, composite))
        Check(SameAsCli(composite, picture, {"--size", "256", "--effect", starEffect, "--background", background,
                                              "--background-level", "200"}),
              "with a background at level 200: equals lumivert-cli --background --background-level 200");
}

} // namespace

// Runs the steps in one program run, in an order they depend on: the picture loaded at 256 serves
// the rest, chain.bmp must exist before it is overwritten, and the background joins the effect
// left by SaveInEveryMode. Without a main window the remaining checks are skipped.
void RunEffectSaveChecks() {
    WriteSettingsFixture([](Settings&) {});
    const std::string picture = WritePatternPicture("picture.bmp", 300, 200);
    ProgramRun run;
    if (!StartAndFindMainWindow(run)) return;
    LoadWithBothButtons(run, picture);
    ApplyForwardInverseForward(run, picture);
    ReloadAndOverwrite(run);
    SaveInEveryMode(run, picture);
    LoadBackground(run, picture);
    CheckEqual(CloseProgram(run), 0, "exit code");
    // Read after the program has closed, when the record has been stored. The size test comes
    // first, so the cast never looks into an empty or short file.
    const auto bytes = ReadFileBytes(SettingsPath());
    Check(bytes.size() == sizeof(Settings) &&
              DirectoryText(reinterpret_cast<const Settings*>(bytes.data())->lastSaveDirectory) == TestFolder(),
          "the save folder is stored as lastSaveDirectory");
}
