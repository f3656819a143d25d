// The metadata readers of the Windows build on the target file, as whatever format; the
// whole load of a target and a background picture, then the effect, the render, the
// view and the three saves on whatever loaded, and the trimmed one again as a PNG and a TIFF
// by the own writers, with the target's profile and metadata. Input: a control byte (bit 0: work size 128
// instead of 64; 1: inverse direction; 2: multiplicative; 3: strict reduction; bits 4-7: the
// view's zoom step + 8), an effect byte (list position), the target file's length (two
// bytes, little-endian), the target file, and the background file (the rest; none when empty).
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/result_messages.h"
#include "core/text_with_path.h"
#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_setup.h"
#include "fuzz/scratch_files.h"
#include "image/bmp_reader.h"
#include "image/bmp_writer.h"
#include "image/brightness.h"
#include "image/file_metadata.h"
#include "image/jpeg_profile.h"
#include "image/loading.h"
#include "image/picture_writer.h"
#include "image/render.h"
#include "engine/slider_values.h"
#include "engine/view_geometry.h"
#include "engine/effect.h"
#include "transform/effect_kernels.h"

namespace {

struct LoadChoices {
    int32_t workSize; // 64 or 128
    bool inverse;
    bool multiply;
    bool strictReduction;
    int zoomStep;
    int32_t effectKind;
};

constexpr int32_t viewWidth = 40;
constexpr int32_t viewHeight = 30;

// Counts the failures and builds the message each would show, as the front ends do.
class CountingReporter : public ProgressReporter {
public:
    void Failure(const Result& result) override {
        ++failures;
        const ResultMessage message = MessageOf(result);
        shownBytes += TextWithPath(message.text.c_str(), result.path.c_str()).size();
    }
    int failures = 0;
    size_t shownBytes = 0;
};

struct LoadOutcome {
    bool targetLoaded = false;
    bool targetReported = false; // a failure came with its report
    bool backgroundLoaded = false;
    bool backgroundReported = false;
    bool saved[3] = {};
    bool carried = false; // the PNG and the TIFF written
};

// Every engine call of this target, in the order the command line makes them.
LoadOutcome LoadEffectRenderSave(const std::string& target, const std::string* background,
                                 const LoadChoices& choices, const std::string (&outputs)[3],
                                 const std::string& carriedStem, Picture& picture) {
    LoadOutcome outcome;
    CountingReporter reporter;
    outcome.targetLoaded = ReadTarget(target.c_str(), choices.workSize, picture, reporter).ok();
    outcome.targetReported = reporter.failures > 0;
    if (!outcome.targetLoaded) return outcome;
    BuildBrightnessPlane(picture, reporter);
    if (background) {
        reporter.failures = 0;
        outcome.backgroundLoaded = ReadBackground(background->c_str(), picture, reporter).ok();
        outcome.backgroundReported = reporter.failures > 0;
    }
    RandomGenerator random;
    ApplyEffect(picture, choices.effectKind, !choices.inverse, random, reporter);
    RenderComposite(picture, RenderValues{initialRenderParams, !choices.multiply, 0, 0}, reporter);

    std::vector<uint8_t> viewPixels(ViewRowBytes(viewWidth) * viewHeight);
    View view{viewPixels.data(), viewWidth, viewHeight};
    CentreView(view, picture.workSize);
    ZoomView(view, picture.workSize, choices.zoomStep);
    BuildView(picture, view, choices.strictReduction);
    for (int mode = saveInternal; mode <= saveVisible; ++mode)
        outcome.saved[mode] = WriteBmp(outputs[mode].c_str(), picture, &view, mode, reporter).ok();
    outcome.carried = true;
    for (const auto& [format, extension] : {std::pair{PictureFormat::png, ".png"}, std::pair{PictureFormat::tiff, ".tif"}})
        outcome.carried = WritePicture((carriedStem + extension).c_str(), OutputFormat{format}, picture, &view,
                                       saveTrimmed, reporter).ok() && outcome.carried;
    return outcome;
}

// The blocks of a file cut short or hostile stay within it (an inflated XMP within the limit),
// and so does a JPEG's profile.
void ReadOwnMetadata(const std::string& path, size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return;
    for (const char* formatName : {"JPEG", "PNG", "TIFF"}) {
        const PictureMetadata metadata = FileMetadata(file, formatName);
        FuzzCheck(metadata.exif.size() <= size && metadata.iptc.size() <= size && metadata.xmp.size() <= 8000000,
                  "a metadata block lies within its file");
    }
    FuzzCheck(JpegProfile(file).size() <= size, "a profile lies within its file");
    std::fclose(file);
}

// The size a save of the mode must have written.
void ExpectSavedPicture(const std::string& path, int32_t width, int32_t height) {
    InputFile file;
    BmpFile bmp;
    FuzzCheck(OpenInputFile(path.c_str(), file).ok() && OpenBmpFile(file, path.c_str(), bmp, SilentReporter()).ok(),
              "a saved picture opens again");
    FuzzCheck(bmp.info.width == width && bmp.info.height == height && bmp.info.bitCount == 24,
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
    static const std::string carriedStem = ScratchPath("carried");
    FuzzBytes input(data, size);
    const uint8_t control = input.Byte();
    const LoadChoices choices{control & 1 ? 128 : 64,  (control & 2) != 0, (control & 4) != 0,
                              (control & 8) != 0,      (control >> 4) - 8,
                              effectOrder[input.Byte() % effectCount]};
    const uint16_t targetBytes = input.U16();
    const std::string targetFile = input.Take(targetBytes);
    WriteScratchFile(targetPath, targetFile);
    ReadOwnMetadata(targetPath, targetFile.size());
    const std::string backgroundBytes = input.Rest();
    if (!backgroundBytes.empty()) WriteScratchFile(backgroundPath, backgroundBytes);

    ResetForInput();
    Picture picture;
    const LoadOutcome outcome = LoadEffectRenderSave(
        targetPath, backgroundBytes.empty() ? nullptr : &backgroundPath, choices, outputs, carriedStem, picture);
    FuzzCheck(outcome.targetLoaded != outcome.targetReported, "a load fails exactly when it says so");
    FuzzCheck(outcome.targetLoaded == picture.Loaded(), "a failed load leaves no target");
    if (!outcome.targetLoaded) return 0;
    if (!backgroundBytes.empty()) {
        FuzzCheck(outcome.backgroundLoaded != outcome.backgroundReported,
                  "a background fails exactly when it says so");
        FuzzCheck(outcome.backgroundLoaded == (picture.backgroundPixels != nullptr),
                  "a failed background leaves none");
    }
    const int32_t n = picture.workSize;
    const TrimmedRegion trimmed = TrimmedSaveRegion(n, picture.sourceWidth, picture.sourceHeight);
    FuzzCheck(outcome.saved[0] && outcome.saved[1] && outcome.saved[2] && outcome.carried, "every save succeeds");
    ExpectSavedPicture(outputs[saveInternal], n, n);
    ExpectSavedPicture(outputs[saveTrimmed], trimmed.width, trimmed.height);
    ExpectSavedPicture(outputs[saveVisible], viewWidth, viewHeight);
    return 0;
}
