/*
 * Feeds argument lists to ParseCommandLine and checks the CliOptions it fills in. An empty result
 * means the run may go on, while a number is the status to exit with. Each case starts from fresh
 * options, so the defaults show through wherever no argument sets a value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cli/options.h"

namespace {

// Puts the program's name first, as in a real argv, so the tests list only what follows it.
std::optional<int> Parse(std::vector<const char*> args, CliOptions& options) {
    args.insert(args.begin(), "lumivert-cli");
    return ParseCommandLine(int(args.size()), args.data(), options);
}

} // namespace

TEST(CliOptionsTest, ReadsEveryOptionOfARun) {
    CliOptions o;
    ASSERT_FALSE(Parse({"--effect", "3", "--size", "256", "--effect", "5:inverse", "--original-level", "-40",
                        "--hue", "0", "--shift", "-1,130", "--preset", "F", "--save-mode", "visible",
                        "--view", "501x300", "--zoom", "-2", "--multiply", "--effect=40", "in.bmp",
                        "out.bmp"},
                       o));
    EXPECT_EQ(o.action, CliAction::run);
    EXPECT_EQ(o.input, "in.bmp");
    EXPECT_EQ(o.output, "out.bmp");
    EXPECT_EQ(o.workSize, 256);
    // Repeated --effect options add up in the order given, and the --effect=40 form counts like
    // the one with a space.
    ASSERT_EQ(o.effects.size(), 3u);
    EXPECT_EQ(o.effects[0].number, 3);
    EXPECT_FALSE(o.effects[0].inverse);
    EXPECT_EQ(o.effects[1].number, 5);
    EXPECT_TRUE(o.effects[1].inverse);
    EXPECT_EQ(o.effects[2].number, 40);
    // A value not given stays empty, which differs from the 0 that --hue sets explicitly below.
    EXPECT_FALSE(o.shownValues[0]);
    EXPECT_EQ(o.shownValues[2], 0);
    EXPECT_EQ(o.shownValues[3], -40);
    EXPECT_EQ(o.shiftX, -1);
    EXPECT_EQ(o.shiftY, 130);
    // Presets count from zero by letter, so F is 5, and -1 is left to mean none.
    EXPECT_EQ(o.preset, 5);
    EXPECT_EQ(o.saveMode, 2);
    EXPECT_EQ(o.viewWidth, 501);
    EXPECT_EQ(o.viewHeight, 300);
    EXPECT_EQ(o.zoom, -2);
    EXPECT_TRUE(o.multiply);
    EXPECT_FALSE(o.strictReduction);
}

TEST(CliOptionsTest, DefaultsAndTheEffectList) {
    CliOptions o;
    ASSERT_FALSE(Parse({"a.bmp", "b.bmp"}, o));
    EXPECT_EQ(o.workSize, 0);
    EXPECT_EQ(o.preset, -1);
    EXPECT_EQ(o.saveMode, saveTrimmed);
    EXPECT_TRUE(o.effects.empty());
    CliOptions list;
    ASSERT_FALSE(Parse({"--list-effects"}, list));
    EXPECT_EQ(list.action, CliAction::listEffects);
}

TEST(CliOptionsTest, ViewAndZoomBelongToTheVisibleMode) {
    struct Case {
        std::vector<const char*> args;
        const char* named;
    };
    // The visible mode and --view need each other, so the last case fails for the lack of --view.
    const Case cases[] = {
        {{"--view", "8x8", "a", "b"}, "--view"},
        {{"--zoom", "1", "a", "b"}, "--zoom"},
        {{"--save-mode", "trimmed", "--view", "8x8", "a", "b"}, "--view"},
        {{"--save-mode", "visible", "a", "b"}, "--view"},
    };
    for (const Case& c : cases) {
        CliOptions o;
        // Capturing must start before Parse writes its message and end in the same round, before
        // the next capture.
        testing::internal::CaptureStderr();
        EXPECT_EQ(Parse(c.args, o), usageErrorStatus) << c.named;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.named), std::string::npos) << c.named;
    }
}
