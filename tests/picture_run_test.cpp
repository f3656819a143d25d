// One picture's run through the engine, as the batch front end calls it.
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/picture_run.h"
#include "support/test_support.h"

namespace {

// u8 literals as the UTF-8 bytes the program shows.
std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// Bright spots of 2 x 2 pixels repeat every 23 columns and 17 rows over a dark gradient: (24, 18)
// lies in a spot, (25, 18) does not, as 25 % 23 is 2.
Bgr Spots(int x, int y) {
    const bool spot = x % 23 < 2 && y % 17 < 2;
    return spot ? Bgr{255, 250, 245} : Bgr{uint8_t(x), uint8_t(y), 40};
}

// The channels wrap at 256: blue starts over near row 86, where 3 * 86 = 258 becomes 2, and red at
// column 256, so a picture 300 wide has a sharp edge.
Bgr Ramp(int x, int y) { return Bgr{uint8_t(3 * y), 90, uint8_t(x)}; }

struct Job {
    CliOptions options;
    std::string input;
    std::string output;
};

class PictureRunTest : public EngineTest {
protected:
    // Two different pictures: sizes, effects, one drawing from the random generator, one with a
    // background and the visible mode.
    std::vector<Job> TwoJobs() {
        // The inputs are written anew on each call, so a test that needs just one of the jobs
        // still gets all the files.
        WriteWholeFile(ScratchPath("a.bmp"), Make24BitBmp(100, 70, Spots));
        WriteWholeFile(ScratchPath("b.bmp"), Make24BitBmp(300, 200, Ramp));
        WriteWholeFile(ScratchPath("back.bmp"), Make24BitBmp(120, 80, Spots));
        Job random{{}, ScratchPath("a.bmp"), ScratchPath("a-out.bmp")};
        random.options.effects = {{13, false}, {14, true}}; // kinds 28 and 29
        Job visible{{}, ScratchPath("b.bmp"), ScratchPath("b-out.bmp")};
        visible.options.effects = {{3, false}, {15, false}}; // kind 30 draws too
        visible.options.background = ScratchPath("back.bmp");
        visible.options.saveMode = 2;
        visible.options.viewWidth = 180;
        visible.options.viewHeight = 90;
        visible.options.zoom = -1;
        return {random, visible};
    }

    std::vector<std::string> messages;
    // The callback holds a pointer to the fixture and appends to messages, so a test with several
    // runs clears the list between them. The other callbacks stay unset.
    RunReport Collecting() {
        RunReport report;
        report.message = [this](const std::string& line) { messages.push_back(line); };
        return report;
    }
};

// The first pass gives the reference bytes, one picture after the other. Both jobs draw random
// numbers, so equal files show that neither run disturbs the other's sequence.
TEST_F(PictureRunTest, TwoPicturesAtOnceGiveTheirSequentialFiles) {
    const std::vector<Job> jobs = TwoJobs();
    const RunReport quiet;
    std::vector<std::vector<uint8_t>> sequential;
    for (const Job& job : jobs) {
        ASSERT_TRUE(RunOnePicture(job.options, job.input, job.output, quiet));
        sequential.push_back(ReadWholeFile(job.output));
    }
    for (int round = 0; round < 3; ++round) {
        // Each thread writes its own element, and both are read only after the join, so no lock is
        // needed.
        bool written[2] = {};
        std::thread other([&] { written[1] = RunOnePicture(jobs[1].options, jobs[1].input, jobs[1].output, quiet); });
        // No ASSERT may stand between the thread's start and its join: it would return early and
        // destroy a joinable thread, which ends the program.
        written[0] = RunOnePicture(jobs[0].options, jobs[0].input, jobs[0].output, quiet);
        other.join();
        for (size_t i = 0; i < jobs.size(); ++i) {
            // The outputs keep their names from round to round, so a run that wrote nothing would
            // leave an older, equal file. The returned flag tells the two apart.
            EXPECT_TRUE(written[i]) << i;
            EXPECT_EQ(ReadWholeFile(jobs[i].output), sequential[i]) << "picture " << i << ", round " << round;
        }
    }
}

TEST_F(PictureRunTest, EveryMessageNamesItsFile) {
    Job job = TwoJobs()[0];
    BmpFields twoBits;
    twoBits.width = 8;
    twoBits.bitCount = 2;
    // One row of 8 pixels with 2 bits each takes 2 bytes, padded to 4.
    twoBits.pixels.assign(4, 0);
    WriteWholeFile(ScratchPath("two-bits.bmp"), MakeBmp(twoBits));
    job.options.background = ScratchPath("two-bits.bmp");
    const RunReport report = Collecting();
    EXPECT_FALSE(RunOnePicture(job.options, job.input, job.output, report));
    EXPECT_EQ(messages, std::vector<std::string>{ScratchPath("two-bits.bmp") +
                                                 Utf8(u8": bitcount=2 この画像形式はサポートしていません。")});

    messages.clear();
    // With the background gone, the absent input is the only thing left to fail.
    job.options.background.clear();
    EXPECT_FALSE(RunOnePicture(job.options, ScratchPath("absent.bmp"), job.output, report));
    EXPECT_EQ(messages, std::vector<std::string>{ScratchPath("absent.bmp") +
                                                 Utf8(u8" を開けません。 (No such file or directory)")});
}

TEST_F(PictureRunTest, ProgressShowsOneRenderAndTimingsEveryStage) {
    const Job job = TwoJobs()[1];
    std::vector<std::string> progress, timings;
    RunReport report;
    report.progress = [&](const std::string& line) { progress.push_back(line); };
    // Keeps the stage name before the colon and drops the measured time, which differs from run to
    // run.
    report.timing = [&](const std::string& line) { timings.push_back(line.substr(0, line.find(':'))); };
    ASSERT_TRUE(RunOnePicture(job.options, job.input, job.output, report));
    EXPECT_EQ(std::count(progress.begin(), progress.end(), Utf8(u8"表示用バッファをレンダリングしています。")), 1);
    EXPECT_EQ(std::count(progress.begin(), progress.end(), Utf8(u8"ＦＦＴを実行しています。")), 2);
    // The whole list is compared, so a stage that is missing, repeated or out of order fails too.
    // Effect 3 shares its stage with the brightness step, while effect 15 has its own.
    EXPECT_EQ(timings, (std::vector<std::string>{"read", "read background", "brightness and effect 3", "effect 15",
                                                 "render", "view", "write"}));
}

// A target or a background cut after it was read and before the render reads it again: no
// file is written and the cut file is named, though their rows were mapped, not copied.
TEST_F(PictureRunTest, InputCutBeforeTheRenderWritesNothing) {
    const std::string input = ScratchPath("square.bmp"), background = ScratchPath("back.bmp");
    const std::string output = ScratchPath("square-out.bmp");
    for (const std::string& cut : {input, background}) {
        SCOPED_TRACE(cut);
        messages.clear();
        // Both files are written again for each round, because the round before left one of them
        // cut.
        WriteWholeFile(input, Make24BitBmp(128, 128, Ramp)); // the work area's own layout
        WriteWholeFile(background, Make24BitBmp(128, 128, Spots));
        CliOptions options;
        options.effects = {{1, false}};
        options.background = background;
        RunReport report = Collecting();
        // The timing callback serves as a hook: the effect's line comes after both reads and
        // before the render. The rows need 128 * 128 * 3 = 49152 bytes, so at 1000 bytes nearly
        // all of them are gone.
        report.timing = [&](const std::string& line) {
            if (line.find("effect") != std::string::npos) std::filesystem::resize_file(cut, 1000);
        };
        EXPECT_FALSE(RunOnePicture(options, input, output, report));
        EXPECT_EQ(messages, std::vector<std::string>{cut + Utf8(u8" はデータが途中で切れています。")});
        EXPECT_FALSE(std::filesystem::exists(output));
        // Only the two inputs may remain in the folder, so a leftover temporary under any name is
        // caught.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch), {}), 2) << "a temporary was left";
    }
}

} // namespace
