// The settings file parameter.ini and everything that consumes its values: the start-up
// read (and the defaults written in place of a damaged file), the window clamps, the
// layout at several client sizes, the dialogs' remembered directories, preset recall with
// a render, the zoom dialog's reduction mode, and the file written back at the end. The
// input is the file; a byte after the record (which the reader ignores) picks the preset
// recalled and rendered.
#include <cstdint>
#include <cstring>
#include <string>

#include "tests/support/recording_ui.h"
#include "window/window_placement.h"
#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_setup.h"
#include "fuzz/scratch_files.h"
#include "window/dialog_paths.h"
#include "window/layout.h"
#include "engine/slider_values.h"
#include "window/view_bitmap.h"
#include "window/window_presets.h"
#include "window/window_settings.h"
#include "window/window_steps.h"

namespace {

constexpr int32_t workSize = 64;

struct ClientSize {
    int width, height;
};
// Minimised, tiny, the default window's client, a large screen, and the limits of a
// window's coordinates.
constexpr ClientSize clientSizes[] = {{0, 0}, {1, 1}, {584, 361}, {3840, 2160}, {32767, 32767}};
struct ScreenSize {
    int32_t width, height;
};
constexpr ScreenSize screens[] = {{640, 480}, {1920, 1080}, {7680, 4320}};

void LayOut(WindowState& state, const Settings& record) {
    for (const ClientSize& client : clientSizes) {
        const MainWindowLayout layout =
            ComputeMainWindowLayout(client.width, client.height, 22, 17, 17, record);
        ResizeViewBitmap(state, layout.viewArea.width < 64 ? layout.viewArea.width : 64,
                         layout.viewArea.height < 64 ? layout.viewArea.height : 64);
    }
    for (int slot = 0; slot < 7; ++slot) BigButtonRect(slot, record);
}

// Every engine call of this target, as start-up, the window's work and the end of the program make them.
void StartUseAndEnd(FuzzWindow& w, int renderedPreset) {
    WindowState& state = w.state;
    Settings& settings = w.settings;
    LoadSettings(state);
    for (const ScreenSize& screen : screens) {
        Settings placed = settings;
        ClampWindowToScreen(placed, screen.width, screen.height);
        FuzzCheck(placed.windowWidth >= minimumStartWidth && placed.windowHeight >= minimumStartHeight,
                  "the window starts at least 600 x 400");
    }
    LoadBlackPicture(w.workspace.picture, workSize);
    LayOut(state, settings);

    // A file picked in the folder each dialog starts in.
    RememberDirectory(settings.lastOpenDirectory, DirectoryText(settings.lastOpenDirectory) + "a.bmp");
    RememberDirectory(settings.lastSaveDirectory, DirectoryText(settings.lastSaveDirectory) + "a.bmp");

    for (int e = 0; e < 6; ++e) {
        RecallPreset(state, e);
        if (e == renderedPreset) RenderComposite(state);
        StorePreset(state, e);
    }
    w.workspace.rightButtonCommand = 1;
    w.ui.zoomDialogResult = 1;
    w.ui.zoomChoice = -2;
    w.ui.strictChoice = settings.strictReduction;
    ChangeZoom(state, -1);
    SaveSettings(state);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = ScratchPath("parameter.ini");
    static const std::string folder = ScratchPath("");
    ResetForInput();
    FuzzWindow w;
    std::strncpy(w.state.programDirectory, folder.c_str(), sizeof w.state.programDirectory - 1);
    WriteScratchFile(path, std::string(reinterpret_cast<const char*>(data), size));

    StartUseAndEnd(w, size > sizeof(Settings) ? data[sizeof(Settings)] % 6 : 0);
    const std::string written = ReadScratchFile(path);
    FuzzCheck(written.size() == sizeof(Settings) &&
                  std::memcmp(written.data(), &w.settings, sizeof(Settings)) == 0,
              "the settings are written back whole");
    if (size == sizeof(Settings))
        FuzzCheck(w.ui.Count(UiEventKind::settingsFileError) == 0, "a whole file is read");
    return 0;
}
