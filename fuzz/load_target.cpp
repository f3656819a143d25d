// The whole load of a target and a background picture, then the effect, the render and the
// three saves on whatever loaded. Input: a control byte, an effect byte, the target file's
// length (two bytes, little-endian), the target file, and the background file (the rest;
// none when empty).
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/headless_ui.h"
#include "app/settings.h"
#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_setup.h"
#include "fuzz/scratch_files.h"
#include "image/bmp_reader.h"
#include "image/bmp_writer.h"
#include "image/loading.h"
#include "image/workspace.h"
#include "mainwindow/picture_refresh.h"
#include "transform/effect.h"
#include "transform/effect_kernels.h"

namespace {

struct LoadChoices {
    int32_t workSize;   // 64 or 128, as picked in the resize dialog
    bool inverse;
    bool multiply;
    int32_t effectKind;
};

constexpr int32_t viewWidth = 40;
constexpr int32_t viewHeight = 30;

bool ErrorShown() {
    return headlessUi.Count(UiEventKind::errorMessage) + headlessUi.Count(UiEventKind::beep) > 0;
}

// Every engine call of this target, in the order the command line makes them.
struct LoadOutcome {
    bool targetLoaded = false;
    bool targetReported = false; // a failure came with a message or a beep
    bool backgroundLoaded = false;
    bool backgroundReported = false;
    bool saved[3] = {};
};

LoadOutcome LoadEffectRenderSave(const std::string& target, const std::string* background,
                                 const LoadChoices& choices, const std::string (&outputs)[3]) {
    LoadOutcome outcome;
    ResetForInput();
    workspace.viewPixels = static_cast<uint8_t*>(AllocateZeroed(ViewRowBytes(viewWidth) * viewHeight));
    workspace.viewWidth = viewWidth;
    workspace.viewHeight = viewHeight;
    workspace.rightButtonCommand = 1;
    headlessUi.resizeDialogResult = 1;
    headlessUi.resizeChoice = choices.workSize;

    outcome.targetLoaded = LoadTargetAndShow(target.c_str()) == 1;
    outcome.targetReported = ErrorShown();
    if (!outcome.targetLoaded) return outcome;
    if (background) {
        headlessUi.events.clear();
        // The load without its render: the one below shows it with the effect.
        outcome.backgroundLoaded = LoadBackgroundImage(background->c_str()) == 1;
        outcome.backgroundReported = ErrorShown();
    }
    settings.selectedEffect = choices.effectKind;
    settings.additiveComposite = choices.multiply ? 0 : 1;
    workspace.transformDirection = choices.inverse ? 0 : 1;
    ApplyEffect();
    RenderAndShowPicture();
    for (int mode = saveInternal; mode <= saveVisible; ++mode)
        outcome.saved[mode] = WriteBmpFile(outputs[mode].c_str(), mode) == 1;
    return outcome;
}

// The size a save of the mode must have written, from the state it was written from.
void ExpectSavedPicture(const std::string& path, int32_t width, int32_t height) {
    BmpHeaderInfo info;
    headlessUi.events.clear();
    std::FILE* file = OpenBmpFile(path.c_str(), info);
    FuzzCheck(file != nullptr, "a saved picture opens again");
    std::fclose(file);
    FuzzCheck(info.width == width && info.height == height && info.bitCount == 24,
              "a saved picture has the size of its mode");
    const size_t expected = 54 + BmpRowBytes(width) * size_t(height);
    FuzzCheck(std::filesystem::file_size(path) == expected, "a saved picture is whole");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string targetPath = ScratchPath("target.bmp");
    static const std::string backgroundPath = ScratchPath("background.bmp");
    static const std::string outputs[3] = {ScratchPath("internal.bmp"), ScratchPath("trimmed.bmp"),
                                           ScratchPath("visible.bmp")};
    FuzzBytes input(data, size);
    const uint8_t control = input.Byte();
    const LoadChoices choices{control & 1 ? 128 : 64, (control & 2) != 0, (control & 4) != 0,
                              effectOrder[input.Byte() % effectCount]};
    const uint16_t targetBytes = input.U16();
    WriteScratchFile(targetPath, input.Take(targetBytes));
    const std::string backgroundBytes = input.Rest();
    if (!backgroundBytes.empty()) WriteScratchFile(backgroundPath, backgroundBytes);

    const LoadOutcome outcome = LoadEffectRenderSave(
        targetPath, backgroundBytes.empty() ? nullptr : &backgroundPath, choices, outputs);
    FuzzCheck(outcome.targetLoaded != outcome.targetReported, "a load fails exactly when it says so");
    FuzzCheck(outcome.targetLoaded == TargetLoaded(), "a failed load leaves no target");
    if (outcome.targetLoaded && !backgroundBytes.empty()) {
        FuzzCheck(outcome.backgroundLoaded != outcome.backgroundReported,
                  "a background fails exactly when it says so");
        FuzzCheck(outcome.backgroundLoaded == (workspace.backgroundPixels != nullptr),
                  "a failed background leaves none");
    }
    if (outcome.targetLoaded) {
        const int32_t n = workspace.workSize;
        const TrimmedRegion trimmed = TrimmedSaveRegion(n, workspace.sourceWidth, workspace.sourceHeight);
        FuzzCheck(outcome.saved[0] && outcome.saved[1] && outcome.saved[2], "every save succeeds");
        ExpectSavedPicture(outputs[saveInternal], n, n);
        ExpectSavedPicture(outputs[saveTrimmed], trimmed.width, trimmed.height);
        ExpectSavedPicture(outputs[saveVisible], viewWidth, viewHeight);
    }
    ResetWorkspace();
    return 0;
}
