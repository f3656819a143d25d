// One picture through the engine: read, brightness, the effects in order, one render, one write.
#include "cli/picture_run.h"

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/settings.h"
#include "cli/atomic_output.h"
#include "cli/gallery_sheet.h"
#include "cli/messages.h"
#include "cli/run_reporter.h"
#include "cli/stage_clock.h"
#include "engine/visible_view.h"
#include "image/bmp_writer.h"
#include "image/picture_writer.h"
#include "image/brightness.h"
#include "image/loading.h"
#include "core/non_negative_remainder.h"
#include "image/render.h"
#include "engine/slider_values.h"
#include "engine/effect.h"
#include "engine/effect_gallery.h"
#include "transform/effect_kernels.h"

namespace {

// Prints each stage's time as it ends, when asked to.
class StageClock {
public:
    explicit StageClock(const RunReport& report) : report(report), start(SteadySeconds()) {}
    void Lap(const std::string& stage) {
        const double now = SteadySeconds();
        if (report.timing) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.3f", now - start);
            report.timing(stage + ": " + seconds + " s");
        }
        start = now;
    }

private:
    const RunReport& report;
    double start;
};

struct RunSettings {
    RenderParams params = initialRenderParams;
    bool additive = true;
    bool strictReduction = false;
    std::vector<EffectStep> effects; // list numbers, as the options give them
};

// The values the options and the preset of the settings file give.
RunSettings ChooseValues(const CliOptions& options, const Settings& stored) {
    RunSettings run;
    run.strictReduction = options.strictReduction || stored.strictReduction == 1;
    run.effects = options.effects;
    if (options.preset >= 0) {
        const RecalledPreset preset = Recall(stored.presets[options.preset]);
        run.params = preset.params;
        run.additive = preset.additiveComposite != 0;
        // The preset's own effect, once and forward, unless effects were named.
        if (run.effects.empty()) run.effects.push_back(EffectStep{EffectListPosition(preset.effect) + 1, false});
    }
    for (int i = 0; i < sliderCount; ++i)
        if (options.shownValues[i])
            RenderParamOf(run.params, i) = ClampStored(i, StoredFromShown(i, *options.shownValues[i]));
    if (options.multiply) run.additive = false;
    return run;
}

// The view of the visible mode; a view too large for memory is reported.
bool ViewOfOptions(const CliOptions& options, const Picture& picture, bool strict, VisibleView& visible,
                   const RunReporter& reporter) {
    try {
        BuildVisibleView(picture, options.viewWidth, options.viewHeight, options.zoom, strict, visible);
    } catch (const std::bad_alloc&) {
        reporter.Message("not enough memory for a view of " + std::to_string(options.viewWidth) + "x" +
                         std::to_string(options.viewHeight));
        return false;
    }
    return true;
}

// The files read, for the check that neither was cut or written to meanwhile.
struct InputPaths {
    const std::string& target;
    const std::string& background; // empty for none
};

// Writes output through a fresh temporary file that replaces it at the end, unless an input
// file was cut or written to meanwhile. fileBytes is the size of the file write makes, where known (else 0).
bool WriteOutput(const std::string& output, const std::function<Result(const char* path)>& write,
                 uint64_t fileBytes, const Picture& picture, const InputPaths& inputs, TemporaryRegistry* temporaries,
                 RunReporter& reporter) {
    TemporaryOutput temporary(output, temporaries);
    if (!temporary.Usable()) {
        reporter.Failure(Result(WriteError::writeProtected, output, 0, EACCES));
        return false;
    }
    temporary.ReserveForNewOutput(fileBytes);
    reporter.ShowPathAs(temporary.WritePath(), output);
    // Dropping the temporary removes it.
    if (!write(temporary.WritePath().c_str()) ||
        !FileStillWhole(picture.targetFileBytes, inputs.target.c_str(), reporter) ||
        !FileStillWhole(picture.backgroundFileBytes, inputs.background.c_str(), reporter) ||
        !RowsUnchanged(picture.targetRows, inputs.target.c_str(), reporter) ||
        !RowsUnchanged(picture.backgroundRows, inputs.background.c_str(), reporter))
        return false;
    if (!temporary.ReplaceOutput()) {
        reporter.Message("cannot replace " + output + " (" + SystemReason(errno) + ")");
        return false;
    }
    return true;
}

// The gallery's sheet of the picture, written as the visible mode writes its view.
bool WriteGallery(const CliOptions& options, const RunSettings& run, const OutputFormat& format,
                  const std::string& output, const Picture& picture, const InputPaths& inputs,
                  TemporaryRegistry* temporaries, RunReporter& reporter) {
    std::optional<GallerySheet> sheet;
    try {
        sheet.emplace(options.tileSize);
    } catch (const std::bad_alloc&) {
    }
    const RenderValues values{run.params, run.additive, 0, 0};
    if (!sheet || !MakeEffectGallery(picture, options.tileSize, values, reporter,
                                     [&](const GalleryTile& tile) { sheet->Place(tile); })) {
        reporter.Failure(Result(MemoryError::exhausted, inputs.target));
        return false;
    }
    View view;
    view.viewPixels = sheet->Rows();
    view.viewWidth = sheet->Width();
    view.viewHeight = sheet->Height();
    return WriteOutput(
        output, [&](const char* path) { return WritePicture(path, format, picture, &view, saveVisible, reporter); },
        0, picture, inputs, temporaries, reporter);
}

} // namespace

bool RunOnePicture(const CliOptions& options, const std::string& input, const std::string& output,
                   const RunReport& report, TemporaryRegistry* temporaries) {
    RunReporter reporter(report);
    StageClock clock(report);
    Settings stored = DefaultSettings();
    if (!options.settingsFile.empty() && !ReadSettingsFile(options.settingsFile.c_str(), stored, reporter))
        return false;
    const RunSettings run = ChooseValues(options, stored);

    const OutputFormat format = OutputFormatFor(options, output);
    const bool deep = format.bitsPerChannel == 16;
    const DeepSamples samples = deep ? DeepSamples::kept : DeepSamples::dropped;
    Picture picture;
    if (!ReadTarget(input.c_str(), options.workSize, picture, reporter, RowsRead::whereUsed, samples))
        return false;
    clock.Lap("read");
    // With an effect to come, its forward row pass makes the plane a block at a time, each
    // block transformed while in cache: one pass over the plane less.
    const bool gallery = options.action == CliAction::gallery;
    std::optional<BrightnessRows> brightness;
    if (gallery) {
        // Each tile makes its own plane.
    } else if (run.effects.empty()) {
        BuildBrightnessPlane(picture, reporter);
        clock.Lap("brightness");
    } else {
        brightness.emplace(picture, reporter);
    }
    if (!options.background.empty()) {
        if (!ReadBackground(options.background.c_str(), picture, reporter, RowsRead::whereUsed, samples))
            return false;
        clock.Lap("read background");
    }

    const InputPaths inputs{input, options.background};
    if (gallery) {
        const bool written = WriteGallery(options, run, format, output, picture, inputs, temporaries, reporter);
        if (written) clock.Lap("gallery and write");
        return written;
    }
    // Rendered a block of rows at a time as the file is written: no rendered copy, and the
    // last effect's inverse row pass runs block by block just before the rows are rendered.
    const bool rendersAsItWrites = options.saveMode != saveVisible && format.format == PictureFormat::bmp;
    std::unique_ptr<InverseRowsLeft> rowsLeft;
    // Every run draws the random kinds' sequence from its start, as a fresh program does.
    RandomGenerator random;
    for (const EffectStep& step : run.effects) {
        const int32_t kind = effectOrder[step.number - 1];
        const bool first = &step == &run.effects.front();
        const RowMaker* rows = first ? brightness->Maker() : nullptr;
        if (rendersAsItWrites && &step == &run.effects.back())
            rowsLeft = ApplyEffectWithRowsLeft(picture, kind, !step.inverse, random, reporter, rows);
        else
            ApplyEffect(picture, kind, !step.inverse, random, reporter, rows);
        clock.Lap(std::string(first ? "brightness and " : "") + "effect " + std::to_string(step.number) +
                  (step.inverse ? " inverse" : ""));
    }

    const int64_t n = picture.workSize;
    const RenderValues values{run.params, run.additive, int32_t(NonNegativeRemainder(options.shiftX, n)),
                              int32_t(NonNegativeRemainder(options.shiftY, n))};
    if (rendersAsItWrites) {
        const CompositeRenderer renderer(picture, values);
        const AnnouncedStep step(reporter, {ProgressText::rendering});
        const bool written = WriteOutput(
            output,
            [&](const char* path) {
                return WriteRenderedBmp(path, picture, renderer, options.saveMode, reporter, rowsLeft.get());
            },
            RenderedBmpFileBytes(picture, options.saveMode), picture, inputs, temporaries, reporter);
        if (written) clock.Lap("render and write");
        return written;
    }
    if (deep) {
        const View view = VisibleViewGeometry(picture, options.viewWidth, options.viewHeight, options.zoom);
        const bool written = WriteOutput(
            output,
            [&](const char* path) {
                return WriteDeepPicture(path, format, picture, values, options.saveMode, &view, run.strictReduction,
                                        reporter);
            },
            0, picture, inputs, temporaries, reporter);
        if (written) clock.Lap("render and write");
        return written;
    }
    // Nothing renders again: the rendered rows, the encoder and the write get the plane's memory.
    RenderComposite(picture, values, reporter, PlaneAfterRender::givenBack);
    clock.Lap("render");

    VisibleView visible;
    const bool showsView = options.saveMode == saveVisible;
    if (showsView && !ViewOfOptions(options, picture, run.strictReduction, visible, reporter)) return false;
    if (showsView) clock.Lap("view");
    const bool written = WriteOutput(
        output,
        [&](const char* path) {
            return WritePicture(path, format, picture, showsView ? &visible.view : nullptr, options.saveMode,
                                reporter);
        },
        0, picture, inputs, temporaries, reporter);
    if (written) clock.Lap("write");
    return written;
}
