// A right release of each big button, what it opened cancelled, then a dropped file: the drop
// loads the file at its own size, as after a left release.
#include <windows.h>

#include <optional>
#include <string>

#include "check_groups.h"
#include "checks.h"
#include "main_window_controls.h"
#include "program_run.h"
#include "shown_texts.h"
#include "user_steps.h"

namespace {

struct RightRelease {
    int button;
    std::optional<WindowText> opens; // the dialog's caption; none where the command opens nothing
    bool afterEffect = false; // enabled only once an effect was applied
};

constexpr RightRelease rightReleases[] = {
    {loadTargetIndex, WindowText::openTitle},   {zoomInIndex, WindowText::zoomCaption},
    {zoomOutIndex, WindowText::zoomCaption},    {saveIndex, WindowText::save},
    {effectIndex, WindowText::methodCaption},   {loadBackgroundIndex, WindowText::openTitle},
    {reloadIndex, std::nullopt, true},
};

void CheckDropAfter(const ProgramRun& run, const RightRelease& release, const std::string& picture) {
    const std::string button = std::string("\"") + BigButtonCaption(release.button) + "\"";
    if (release.afterEffect) Check(RunBigButton(run, effectIndex), "\"ルミベール\" runs");
    ReleaseBigButton(run, release.button, true);
    if (release.opens) {
        const char* caption = Shown(*release.opens);
        HWND dialog = WaitForProgramWindow(run, "#32770", caption);
        Check(dialog != nullptr, "a right release of " + button + " opens \"" + caption + "\"");
        if (!dialog) return;
        AnswerDialog(dialog, IDCANCEL);
        WaitUntilIdle(run);
    }
    HWND resize = DropFilesUntilLoaded(run, {picture}, Shown(WindowText::resizeCaption));
    Check(resize == nullptr, "after " + button + " a dropped file opens no \"ﾘｻｲｽﾞ\"");
    if (resize) {
        AnswerDialog(resize, IDCANCEL);
        return;
    }
    const std::string saved = InTestFolder("after-" + std::to_string(release.button) + ".bmp");
    if (SaveThroughDialogs(run, saved))
        Check(SameAsCli(saved, picture, {}), "after " + button + " the dropped file is loaded at its own size");
}

} // namespace

void RunRightReleaseDropChecks() {
    WriteSettingsFixture([](Settings&) {});
    // Two sizes in turn, so each drop shows in the saved file.
    const std::string pictures[] = {WritePatternPicture("wide.bmp", 200, 120),
                                    WritePatternPicture("square.bmp", 100, 100)};
    ProgramRun run;
    if (!StartAndFindMainWindow(run)) return;
    DropFiles(run, {pictures[1]});
    WaitUntilIdle(run);
    int turn = 0;
    for (const RightRelease& release : rightReleases) CheckDropAfter(run, release, pictures[turn++ % 2]);
    CheckEqual(CloseProgram(run), 0, "exit code");
}
