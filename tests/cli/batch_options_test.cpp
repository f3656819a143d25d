// The batch form on the command line: INPUT... --output-dir DIR [--jobs N].
#include <gtest/gtest.h>

#include <vector>

#include "cli/options.h"

namespace {

// Passes argument lists to ParseCommandLine and checks either the options it fills in or the
// status and message it refuses with. Parse puts a program name in front, because the parser
// expects the argv layout where the first entry is no argument. An empty result means the line was
// accepted; a value is the status to exit with.
std::optional<int> Parse(std::vector<const char*> args, CliOptions& options) {
    args.insert(args.begin(), "lumivert-cli");
    return ParseCommandLine(int(args.size()), args.data(), options);
}

TEST(BatchOptionsTest, EveryFileIsAnInputWithAnOutputFolder) {
    CliOptions o;
    // Inputs may stand before, between and after the options, and keep the order in which they
    // were given.
    ASSERT_FALSE(Parse({"a.bmp", "--effect", "3", "b.bmp", "--output-dir", "out", "c.bmp", "--jobs", "5"}, o));
    EXPECT_EQ(o.batchInputs, (std::vector<std::string>{"a.bmp", "b.bmp", "c.bmp"}));
    EXPECT_EQ(o.outputDir, "out");
    EXPECT_EQ(o.jobs, 5);
    EXPECT_EQ(o.input, "");
    EXPECT_EQ(o.effects.size(), 1u);

    CliOptions single;
    // Two names without --output-dir are one INPUT and its OUTPUT, so no batch is filled in and
    // jobs keeps its 0.
    ASSERT_FALSE(Parse({"a.bmp", "b.bmp"}, single));
    EXPECT_TRUE(single.batchInputs.empty());
    EXPECT_EQ(single.jobs, 0);
}

TEST(BatchOptionsTest, UsageErrorsNameWhatIsWrong) {
    struct Case {
        std::vector<const char*> args;
        const char* named;
    };
    const Case cases[] = {
        {{"a.bmp", "b.bmp", "c.bmp"}, "--output-dir"},
        {{"a.bmp", "b.bmp", "--jobs", "2"}, "--jobs"},
        {{"a.bmp", "--output-dir", "out", "--jobs", "0"}, "--jobs"},
        {{"a.bmp", "--output-dir", "out", "--jobs", "x"}, "--jobs"},
        {{"--output-dir", "out"}, "INPUT"},
        {{"a.bmp", "--output-dir", ""}, "--output-dir"},
        {{"a.bmp", "--gallery", "s.png", "--tile", "100"}, "--tile"},
        {{"a.bmp", "--gallery", "s.png", "--tile", "2048"}, "--tile"},
        {{"a.bmp", "b.bmp", "--tile", "128"}, "--tile"},
        {{"a.bmp", "--gallery", "s.png", "--effect", "3"}, "--effect"},
        {{"a.bmp", "b.bmp", "--gallery", "s.png"}, "INPUT"},
        {{"a.bmp", "--gallery", "s.png", "--output-dir", "out"}, "--output-dir"},
        {{"a.bmp", "--gallery", "s.png", "--save-mode", "trimmed"}, "--save-mode"},
    };
    for (const Case& c : cases) {
        CliOptions o;
        // The capture starts anew for each row and ends when its text is fetched, so a row cannot
        // pass on the message of an earlier one.
        testing::internal::CaptureStderr();
        EXPECT_EQ(Parse(c.args, o), usageErrorStatus) << c.named;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.named), std::string::npos) << c.named;
    }
}

} // namespace
