#include "cli/run.h"

#include <cstdio>

#include "app/headless_ui.h"
#include "app/settings.h"
#include "app/user_interface.h"
#include "cli/atomic_output.h"
#include "cli/cp932.h"
#include "cli/messages.h"
#include "image/bmp_writer.h"
#include "image/loading.h"
#include "image/render.h"
#include "image/workspace.h"
#include "mainwindow/slider_values.h"
#include "mainwindow/view_geometry.h"
#include "transform/effect.h"
#include "transform/effect_kernels.h"

namespace {

struct Reporting {
    bool showProgress = false;
    bool messageShown = false;
    // Messages about the temporary file name the output the user asked for.
    std::string temporaryPath;
    std::string outputPath;
};
Reporting reporting;

void ReportEvent(const UiEvent& event) {
    const bool error =
        event.kind == UiEventKind::errorMessage || event.kind == UiEventKind::settingsFileError;
    if (!error && !(event.kind == UiEventKind::progress && reporting.showProgress)) return;
    const bool aboutTemporary = !reporting.temporaryPath.empty() && event.path == reporting.temporaryPath;
    const std::string text = EventTextUtf8(event, aboutTemporary ? reporting.outputPath : event.path);
    if (error) {
        PrintErrorLine(text);
        reporting.messageShown = true;
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
    }
}

// A stage succeeded when it said so and showed no message; a silent failure (memory
// exhausted, only a beep) still gets a line.
bool Succeeded(int result, const char* stage, const std::string& path) {
    if (result && !reporting.messageShown) return true;
    if (!reporting.messageShown) PrintErrorLine(std::string(stage) + " failed: " + PathToUtf8(path));
    return false;
}

bool PrepareView(const CliOptions& options) {
    const size_t bytes = ViewRowBytes(options.viewWidth) * size_t(options.viewHeight);
    workspace.viewPixels = static_cast<uint8_t*>(AllocateZeroed(bytes));
    if (!workspace.viewPixels) {
        PrintErrorLine("not enough memory for a view of " + std::to_string(options.viewWidth) + "x" +
                       std::to_string(options.viewHeight));
        return false;
    }
    workspace.viewWidth = options.viewWidth;
    workspace.viewHeight = options.viewHeight;
    return true;
}

bool LoadPictures(const CliOptions& options) {
    if (options.workSize) {
        // As a right click on the load button and the size picked in the resize dialog.
        workspace.rightButtonCommand = 1;
        headlessUi.resizeDialogResult = 1;
        headlessUi.resizeChoice = options.workSize;
    }
    if (!Succeeded(LoadTargetAndShow(options.input.c_str()), "loading the picture", options.input))
        return false;
    return options.background.empty() ||
           Succeeded(LoadBackgroundAndShow(options.background.c_str()), "loading the background",
                     options.background);
}

void SetRenderValues(const CliOptions& options) {
    workspace.renderParams = initialRenderParams;
    settings.additiveComposite = 1;
    if (options.preset >= 0) RecallPreset(options.preset);
    for (int i = 0; i < sliderCount; ++i)
        if (options.shownValues[i])
            RenderParamOf(workspace.renderParams, i) = ClampStored(i, StoredFromShown(i, *options.shownValues[i]));
    if (options.multiply) settings.additiveComposite = 0;
}

void SetShift(const CliOptions& options) {
    const int64_t n = workspace.workSize;
    workspace.shiftX = int32_t((options.shiftX % n + n) % n);
    workspace.shiftY = int32_t((options.shiftY % n + n) % n);
}

bool ApplyEffects(const CliOptions& options) {
    std::vector<EffectStep> steps = options.effects;
    // The preset's own effect, once and forward, unless effects were named.
    if (steps.empty() && options.preset >= 0)
        steps.push_back(EffectStep{EffectListPosition(settings.selectedEffect) + 1, false});
    for (const EffectStep& step : steps) {
        settings.selectedEffect = effectOrder[step.number - 1];
        workspace.transformDirection = step.inverse ? 0 : 1;
        if (!Succeeded(ApplyEffect(), "applying the effect to", options.input)) return false;
    }
    return true;
}

void ShowView(const CliOptions& options) {
    if (!options.zoom) {
        RebuildView();
        return;
    }
    // As a right click on a zoom button and E steps picked in the zoom dialog.
    workspace.rightButtonCommand = 1;
    headlessUi.zoomDialogResult = 1;
    headlessUi.zoomChoice = options.zoom;
    headlessUi.strictChoice = settings.strictReduction;
    ChangeZoom(options.zoom > 0 ? 1 : -1);
}

bool WriteOutput(const CliOptions& options) {
    const std::string temporary = FreshTemporaryPath(options.output);
    if (temporary.empty()) {
        ShowErrorMessage("%s は書き込みが禁止されています。", options.output.c_str());
        return false;
    }
    reporting.temporaryPath = temporary;
    reporting.outputPath = options.output;
    if (!Succeeded(WriteBmpFile(temporary.c_str(), options.saveMode), "writing", options.output)) {
        RemoveTemporary(temporary);
        return false;
    }
    if (!ReplaceWithTemporary(temporary, options.output)) {
        RemoveTemporary(temporary);
        PrintErrorLine("cannot replace " + PathToUtf8(options.output));
        return false;
    }
    return true;
}

bool Run(const CliOptions& options) {
    if (!options.settingsFile.empty() &&
        !Succeeded(ReadSettingsFile(options.settingsFile.c_str()), "reading the settings",
                   options.settingsFile))
        return false;
    if (options.strictReduction) settings.strictReduction = 1;
    const bool visible = options.saveMode == saveVisible;
    if (visible && !PrepareView(options)) return false;
    if (!LoadPictures(options)) return false;
    SetRenderValues(options);
    SetShift(options);
    if (!ApplyEffects(options)) return false;
    if (!Succeeded(RenderComposite(), "rendering", options.input)) return false;
    if (visible) ShowView(options);
    return WriteOutput(options);
}

} // namespace

int RunPipeline(const CliOptions& options) {
    ResetWorkspace();
    ResetSettings();
    ResetHeadlessUi();
    reporting = Reporting{};
    reporting.showProgress = options.verbose || StandardErrorIsTerminal();
    headlessUi.onEvent = ReportEvent;
    const bool ok = Run(options);
    headlessUi.onEvent = nullptr;
    ResetWorkspace();
    return ok ? 0 : 1;
}

void PrintEffectList() {
    for (int p = 0; p < effectCount; ++p)
        std::printf("%d\t%s\n", p + 1, Cp932ToUtf8(effectNames[p]).c_str());
}
