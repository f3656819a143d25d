// Which file each input of a batch becomes, and the clashes refused before any work.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/batch_plan.h"
#include "support/test_support.h"

namespace {

TEST(BatchPlanTest, OutputIsTheInputsNameWithoutItsExtension) {
    struct Case {
        const char* dir;
        const char* input;
        const char* output;
    };
    const Case cases[] = {
        {"out", "photos/a.bmp", "out/a.bmp"},
        {"out/", "a.BMP", "out/a.BMP"},
        {"out", "b.jpeg", "out/b.jpeg"},
        {"/tmp/o", "/x/y/night.city.tif", "/tmp/o/night.city.tif"},
        // A format this build does not write becomes a PNG.
        {"out", "moving.gif", "out/moving.png"},
        {"out", "plain", "out/plain.png"},
        {"out", ".hidden", "out/.hidden.png"},
        {"out", "写真/夜景.bmp", "out/夜景.bmp"},
        {"out", "photos/", ""},
        {"out", "photos/..", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(BatchOutputPath(c.dir, c.input), c.output) << c.input;
    EXPECT_EQ(BatchOutputPath("out", "a.jpg", PictureFormat::tiff), "out/a.tif");
    EXPECT_EQ(BatchOutputPath("out", "a.gif", PictureFormat::bmp), "out/a.bmp");
}

// Needs the scratch folder because replacing an input is judged by the files on disk, links
// included.
class BatchPlanFiles : public EngineTest {};

TEST_F(BatchPlanFiles, ClashesAreRefusedNamingBothFiles) {
    const std::string out = ScratchPath("out");
    std::filesystem::create_directories(out);
    WriteWholeFile(out + "/kept.bmp", {1});
    WriteWholeFile(ScratchPath("original.bmp"), {2});
    std::filesystem::create_symlink(out + "/kept.bmp", ScratchPath("link.bmp"));

    struct Case {
        std::vector<std::string> inputs;
        std::vector<std::string> refusals;
    };
    const Case cases[] = {
        {{"a/x.bmp", "b/y.bmp", "c/x.bmp"}, {"a/x.bmp and c/x.bmp would both be written to " + out + "/x.bmp"}},
        {{"x.bmp", "x.bmp"}, {"x.bmp is given twice"}},
        // Only equal output names clash: each keeps its own extension.
        {{"same.jpg", "same.png", "same.tif"}, {}},
        {{"same.gif", "same.png"}, {"same.gif and same.png would both be written to " + out + "/same.png"}},
        {{"x.bmp", "dir/"}, {"dir/ names no file"}},
        // The output exists and is the input itself, or another input through a link.
        {{out + "/kept.bmp"}, {out + "/kept.bmp would replace the input " + out + "/kept.bmp"}},
        {{ScratchPath("link.bmp"), ScratchPath("kept.bmp")},
         {out + "/kept.bmp (from " + ScratchPath("kept.bmp") + ") would replace the input " + ScratchPath("link.bmp")}},
        // An old output that is no input is simply replaced.
        {{ScratchPath("original.bmp"), "elsewhere/kept.bmp"}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlanBatch(c.inputs, out, Language::japanese).refusals, c.refusals) << c.inputs[0];

    const BatchPlan plan = PlanBatch({"p/a.bmp", "q/b.bmp"}, out, Language::japanese);
    ASSERT_EQ(plan.pictures.size(), 2u);
    EXPECT_EQ(plan.pictures[1].input, "q/b.bmp");
    EXPECT_EQ(plan.pictures[1].output, out + "/b.bmp");
}

} // namespace
