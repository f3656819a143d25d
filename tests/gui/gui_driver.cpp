// Drives lumivert.exe, copied beside this program, through one group of checks:
//   lumivert_gui_driver.exe <group>
//   lumivert_gui_driver.exe --list      the group names, one a line
#include <cstdio>
#include <cstring>

#include "check_groups.h"
#include "checks.h"
#include "shown_texts.h"
#include "window/window_language.h"

namespace {

struct Group {
    const char* name;
    void (*run)();
};

constexpr Group groups[] = {
    {"first-start", RunFirstStartChecks}, {"main-window", RunMainWindowChecks}, {"big-buttons", RunBigButtonChecks},
    {"toggles", RunToggleChecks},         {"placement", RunPlacementChecks},    {"open-dialog", RunOpenDialogChecks},
    {"effect-save", RunEffectSaveChecks},
    {"drag-drop", RunDragDropChecks},
    {"right-release-drops", RunRightReleaseDropChecks},
    {"sliders-presets", RunSliderPresetChecks},
    {"zoom-scroll", RunZoomScrollChecks},
    {"save-messages", RunSaveMessageChecks},
    {"formats", RunFormatChecks},
    {"file-names", RunFileNameChecks},
    {"gallery", RunGalleryChecks},
    {"interface-language", RunInterfaceLanguageChecks},
};

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Group& group : groups) std::printf("%s\n", group.name);
        return 0;
    }
    // The window's painting helpers, linked in here, then measure in the faces the program uses.
    windowLanguage = ShownLanguage();
    for (const Group& group : groups) {
        if (argc == 2 && std::strcmp(argv[1], group.name) == 0) {
            group.run();
            return PrintTotals();
        }
    }
    std::fprintf(stderr, "usage: lumivert_gui_driver.exe <group>; groups:");
    for (const Group& group : groups) std::fprintf(stderr, " %s", group.name);
    std::fprintf(stderr, "\n");
    return 2;
}
