// The window's 16-bit saves of a 16-bit file: made from its own samples through the effects the
// window applied, as the command line makes them, while the window's plane and its 8-bit saves
// stay those of the file's bytes.
#include <cstring>
#include <string>
#include <vector>

#include "cli/picture_run.h"
#include "engine/effect.h"
#include "engine/slider_values.h"
#include "support/picture_fixtures.h"
#include "support/test_support.h"
#include "window/window_steps.h"

namespace {

OutputFormat Png(int32_t bits) {
    OutputFormat format;
    format.format = PictureFormat::png;
    format.bitsPerChannel = bits;
    return format;
}

class WindowDeepSaveTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        input = ScratchPath("sky16.png");
        SaveFixture(Fixture16(128, 96, 3, DeepSky(128, 96)), input);
    }
    // The effects applied one after another as "ルミベール" applies them: list numbers, the
    // inverse ones chosen in the transform-method dialog.
    void ApplyInWindow(const std::vector<EffectStep>& effects) {
        for (const EffectStep& step : effects) {
            settings.selectedEffect = effectOrder[step.number - 1];
            workspace.transformDirection = step.inverse ? 0 : 1;
            ASSERT_EQ(ApplyEffect(state), 1);
        }
        RenderAndShowPicture(state);
    }
    std::vector<uint8_t> Saved(const std::string& name, int32_t bits) {
        const std::string path = ScratchPath(name);
        EXPECT_EQ(WritePictureFile(state, path.c_str(), Png(bits), saveTrimmed), 1);
        return ReadWholeFile(path);
    }
    std::vector<uint8_t> FromCli(const std::string& name, const std::vector<EffectStep>& effects, int32_t bits) {
        CliOptions options;
        options.effects = effects;
        options.bitsPerChannel = bits;
        const std::string path = ScratchPath(name);
        EXPECT_TRUE(RunOnePicture(options, input, path, RunReport{}, nullptr));
        return ReadWholeFile(path);
    }
    std::vector<float> Plane() const {
        const float* plane = workspace.picture.workPlane;
        return std::vector<float>(plane, plane + size_t(workspace.picture.workSize) * workspace.picture.workSize);
    }
    std::string input;
};

TEST_F(WindowDeepSaveTest, SixteenBitSaveReplaysTheEffectsOnTheFilesOwnSamples) {
    // A random kind twice, the generator going on between them, and one inverse effect between.
    const std::vector<EffectStep> effects = {{13, false}, {3, true}, {13, false}};
    ASSERT_EQ(LoadTargetAndShow(state, input.c_str()), 1);
    workspace.renderParams = initialRenderParams;
    ApplyInWindow(effects);
    const std::vector<float> plane = Plane();

    const std::vector<uint8_t> deep = Saved("window16.png", 16);
    EXPECT_EQ(deep, FromCli("cli16.png", effects, 16));
    EXPECT_EQ(Plane(), plane);
    EXPECT_EQ(Saved("window8.png", 8), FromCli("cli8.png", effects, 8));

    // Rebuilt brightness forgets the effects: the save is the plain composite's.
    BuildBrightnessPlane(state);
    RenderAndShowPicture(state);
    EXPECT_EQ(Saved("plain16.png", 16), FromCli("cli-plain16.png", {}, 16));
}

// Where a step on the plane is not in the record, the save is made from the bytes as before.
TEST_F(WindowDeepSaveTest, PlaneMadeOutsideTheRecordIsSavedFromTheBytes) {
    ASSERT_EQ(LoadTargetAndShow(state, input.c_str()), 1);
    workspace.renderParams = initialRenderParams;
    ApplyInWindow({{3, false}});
    const std::vector<uint8_t> replayed = Saved("replayed16.png", 16);
    ApplyEffectKernel(state, workspace.picture.workPlane, workspace.picture.workSize);
    ApplyEffectKernel(state, workspace.picture.workPlane, workspace.picture.workSize);
    RenderAndShowPicture(state);
    EXPECT_NE(Saved("bytes16.png", 16), replayed);
}

} // namespace
