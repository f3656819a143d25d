// Pictures of other formats in the window: a PNG and a JPEG opened through the dialog with
// either button, a dropped PNG, saves as PNG, JPEG, a plain name as BMP and through the 16-bit
// filters, each file equal to what lumivert-cli.exe writes, a 16-bit PNG's own samples kept
// through an effect; a file no decoder reads keeps the picture shown.
#include <windows.h>

#include <string>
#include <vector>

#include "check_groups.h"
#include "checks.h"
#include "main_window_controls.h"
#include "window/main_window_win32.h"
#include "program_run.h"
#include "user_steps.h"
#include "window_probe.h"

namespace {

bool Loaded(const ProgramRun& run) { return ControlState(run, BigButton(run.mainWindow, saveIndex)) == 1; }

// Saves under the name and compares the file with lumivert-cli.exe's for the same input.
void CheckSave(const ProgramRun& run, const std::string& name, const std::string& writtenAs,
               const std::string& input, const std::vector<std::string>& options, const std::string& what) {
    if (!SaveThroughDialogs(run, InTestFolder(name))) return;
    Check(SameAsCli(InTestFolder(writtenAs), input, options), what);
}

void CheckPngThroughDialog(const ProgramRun& run, const std::string& png) {
    if (!OpenThroughDialog(run, png)) return;
    Check(WaitUntil([&] { return Loaded(run); }), "a left release opens the PNG: \"保存\" enabled");
    WaitUntilIdle(run);
    CheckSave(run, "from-png.png", "from-png.png", png, {}, "saved as from-png.png: a PNG equal to lumivert-cli's");
    CheckSave(run, "from-png", "from-png.bmp", png, {}, "a plain name is saved as from-png.bmp, equal to lumivert-cli's");
}

// "PNG 16 bit" and "TIFF 16 bit", the dialog's fifth and sixth file types, the first in the
// visible mode too.
void CheckSixteenBitFilters(const ProgramRun& run, const std::string& png) {
    const SIZE view = ViewAreaSize(run.mainWindow);
    const std::string viewSize = std::to_string(view.cx) + "x" + std::to_string(view.cy);
    struct Case {
        const char* name;
        int mode;
        int filter;
        const char* writtenAs;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"deep", -1, 5, "deep.png", {"--depth", "16"}},
        {"deep.tif", -1, 6, "deep.tif", {"--depth", "16"}},
        {"deep-visible", 2, 5, "deep-visible.png", {"--depth", "16", "--save-mode", "visible", "--view", viewSize}},
    };
    for (const Case& c : cases) {
        if (!SaveThroughDialogs(run, InTestFolder(c.name), c.mode, c.filter)) return;
        std::string what = std::string("saved through file type ") + std::to_string(c.filter) + " as " + c.writtenAs +
                           ": equal to lumivert-cli";
        for (const std::string& option : c.options) what += " " + option;
        Check(SameAsCli(InTestFolder(c.writtenAs), png, c.options), what);
    }
}

// A 16-bit PNG (lumivert-cli.exe's) through "No'13", a random kind: its "PNG 16 bit" save
// keeps the file's samples through the effect, its PNG save reads them rounded, each as
// lumivert-cli writes it.
void CheckSixteenBitInput(const ProgramRun& run, const std::string& png) {
    const std::string deep = InTestFolder("deep-input.png");
    const bool made = RunCli({png, deep, "--depth", "16"}) == 0;
    Check(made, "lumivert-cli.exe writes a 16-bit PNG to open");
    if (!made || !OpenThroughDialog(run, deep)) return;
    WaitUntilIdle(run);
    ChooseEffectInList(run, 12);
    const bool applied = RunBigButton(run, effectIndex);
    Check(applied, "\"ルミベール\" with No'13 runs to \"完了\"");
    if (!applied) return;
    if (SaveThroughDialogs(run, InTestFolder("deep-effect"), -1, 5))
        Check(SameAsCli(InTestFolder("deep-effect.png"), deep, {"--depth", "16", "--effect", "13"}),
              "the 16-bit PNG through No'13 saved as PNG 16 bit equals lumivert-cli --depth 16 --effect 13");
    CheckSave(run, "deep-effect8.png", "deep-effect8.png", deep, {"--effect", "13"},
              "and saved as PNG equals lumivert-cli --effect 13");
}

void CheckJpegThroughDialog(const ProgramRun& run, const std::string& jpeg) {
    if (!OpenAtSizeThroughDialog(run, jpeg, 2, "a right release with the JPEG")) return;
    CheckSave(run, "from-jpeg.jpg", "from-jpeg.jpg", jpeg, {"--size", "256"},
              "the JPEG at 256 saved as from-jpeg.jpg (quality 92) equals lumivert-cli --size 256");
}

void CheckUnreadableKeepsThePicture(const ProgramRun& run, const std::string& shown) {
    if (!OpenUnreadableThroughDialog(run, "notes.png", "the unreadable format's message names the file")) return;
    CheckSave(run, "kept.bmp", "kept.bmp", shown, {"--size", "256"}, "and the JPEG shown before stays: kept.bmp");
}

void CheckDroppedPng(const ProgramRun& run, const std::string& png) {
    DropFiles(run, {png});
    WaitUntilIdle(run);
    Check(FindProgramWindow(run, "#32770", programTitle) == nullptr, "a dropped PNG loads without a message");
    CheckSave(run, "dropped.bmp", "dropped.bmp", png, {}, "the dropped PNG saved as dropped.bmp equals lumivert-cli's");
}

} // namespace

void RunFormatChecks() {
    WriteSettingsFixture([](Settings&) {});
    const std::string png = WritePatternPictureAs("pattern.png", 300, 200);
    const std::string jpeg = WritePatternPictureAs("pattern.jpg", 300, 200);
    ProgramRun run;
    if (!StartAndFindMainWindow(run)) return;
    CheckPngThroughDialog(run, png);
    CheckSixteenBitFilters(run, png);
    CheckSixteenBitInput(run, png);
    CheckJpegThroughDialog(run, jpeg);
    CheckUnreadableKeepsThePicture(run, jpeg);
    CheckDroppedPng(run, png);
    CheckEqual(CloseProgram(run), 0, "exit code");
}
