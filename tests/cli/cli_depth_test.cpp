// --depth 16 through the real binary: in every save mode the 16-bit samples refine the 8-bit
// output's values and show a glow's falloff in finer steps; a 16-bit input keeps its own
// samples; formats that hold 8 bits refuse them.
#include <sys/wait.h>
#include <vips/vips.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "shell_command.h"
#include "support/picture_fixtures.h"
#include "support/test_support.h"

namespace {

// Every sample of the picture at path as libvips reads it, with its bits a sample.
struct Samples {
    // Stays 0 when the file cannot be read, so a comparison with 8 or 16 then fails instead of
    // passing on empty data.
    int bits = 0;
    int width = 0, height = 0;
    // Row by row, the channels of a pixel side by side. 8-bit samples are widened without scaling,
    // so white is 255 at 8 bits and 65535 at 16.
    std::vector<uint16_t> values;
};

// Returns a value, so it can't use the ASSERT macros: a failure is recorded with EXPECT, and an
// unopened file gives back an empty Samples.
Samples ReadSamples(const std::string& path) {
    Samples read;
    VipsImage* image = vips_image_new_from_file(path.c_str(), nullptr);
    EXPECT_NE(image, nullptr) << path;
    if (!image) return read;
    read.width = vips_image_get_width(image);
    read.height = vips_image_get_height(image);
    // Any format but unsigned 16-bit counts as 8-bit, and the buffer is then read one byte a
    // sample.
    read.bits = vips_image_get_format(image) == VIPS_FORMAT_USHORT ? 16 : 8;
    size_t bytes = 0;
    // libvips opens a picture lazily, so the pixels are decoded here and damage in them shows up
    // here, not at the open. The buffer is the caller's and goes back through g_free.
    void* memory = vips_image_write_to_memory(image, &bytes);
    EXPECT_NE(memory, nullptr) << path;
    if (read.bits == 16) {
        const auto* s = static_cast<const uint16_t*>(memory);
        // The size is in bytes, two to a sample.
        read.values.assign(s, s + bytes / 2);
    } else {
        const auto* s = static_cast<const uint8_t*>(memory);
        read.values.assign(s, s + bytes);
    }
    g_free(memory);
    g_object_unref(image);
    return read;
}

// Counts over all channels together. The set holds 16-bit values for both depths, so the two
// counts can be compared directly.
size_t DistinctValues(const Samples& samples) {
    return std::set<uint16_t>(samples.values.begin(), samples.values.end()).size();
}

// A dark sky with a bright spot: its glow falls off smoothly over most of the picture.
Rgb DarkSky(int x, int y) {
    // The spot is 8 x 8 pixels. Around it, at 128 x 96, red runs only from 8 to 15 and blue from
    // 12 to 17, so the many levels in a lit output come from the glow and not from the input.
    const bool spot = x >= 60 && x < 68 && y >= 40 && y < 48;
    return spot ? Rgb{255, 250, 240} : Rgb{uint8_t(8 + x / 16), 6, uint8_t(12 + y / 16)};
}

// Each sample rounded to 8 bits, as the program reads a 16-bit file for 8-bit output.
FixturePicture RoundedTo8(int width, int height, const std::vector<uint16_t>& samples) {
    FixturePicture p;
    p.width = width;
    p.height = height;
    // Adding 0.5 before the cast rounds to nearest: 128 gives 0.498 and becomes 0, while 129 gives
    // 0.502 and becomes 1.
    for (uint16_t v : samples) p.samples.push_back(uint8_t(v * 255.0 / 65535.0 + 0.5));
    return p;
}

// Runs the program on files in the scratch folder and reads the results back with libvips in the
// test's own process.
class CliDepthTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tests call libvips themselves, so it must be started in this process too. A failed
        // ASSERT here keeps the test body from running.
        ASSERT_EQ(vips_init("lumivert-tests"), 0);
        input = ScratchPath("sky.png");
        SaveFixture(RgbFixture(128, 96, DarkSky), input);
        background = ScratchPath("background.png");
        // At 128 x 96 the gradient stays within a byte: 2 * x ends at 254 and y at 95.
        SaveFixture(RgbFixture(128, 96, [](int x, int y) { return Rgb{uint8_t(2 * x), uint8_t(y), 128}; }), background);
    }

    // The status of lumivert-cli with options, INPUT and OUTPUT; its standard error in err.
    int Run(const std::string& options, const std::string& output, std::string* err = nullptr) {
        return RunOn(input, options, output, err);
    }
    // The options go into the command unquoted so that the shell splits them into words; a path
    // among them must bring its own quotes. INPUT and OUTPUT are quoted here.
    int RunOn(const std::string& from, const std::string& options, const std::string& output,
              std::string* err = nullptr) {
        const std::string errFile = ScratchPath("stderr.txt");
        const std::string command = Quoted(LUMIVERT_CLI_PATH) + " " + options + " " + Quoted(from) + " " +
                                    Quoted(output) + " 2>" + Quoted(errFile);
        const int raw = std::system(command.c_str());
        const std::vector<uint8_t> text = ReadWholeFile(errFile);
        if (err) err->assign(text.begin(), text.end());
        // The raw value is a wait status, not an exit code. A program ended by a signal gives -1,
        // which matches no expected status.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    Samples Written(const std::string& name, const std::string& options) { return WrittenFrom(input, name, options); }
    // A failed run is reported with its options and its standard error; the read that follows then
    // adds its own failure.
    Samples WrittenFrom(const std::string& from, const std::string& name, const std::string& options) {
        const std::string output = ScratchPath(name);
        std::string err;
        EXPECT_EQ(RunOn(from, options, output, &err), 0) << options << ": " << err;
        return ReadSamples(output);
    }

    std::string input, background;
};

// Runs the same options at both depths and compares sample by sample, across effects, composites,
// backgrounds, enlarged and reduced views, and a view larger than the picture.
TEST_F(CliDepthTest, SixteenBitSamplesTruncateToTheEightBitOutput) {
    const std::string options[] = {
        "--effect 3 --lightness 520",
        "--effect 6 --original-level 200 --shift 30,-7",
        "--effect 3 --multiply --original-level -120 --saturation 900",
        "--effect 27:inverse --original-level 255 --save-mode internal --size 256",
        "--effect 3 --effect 6 --multiply --original-level 90 --background-level -70 --background '" + background + "'",
        "--effect 1 --background-level 160 --hue 100 --background '" + background + "' --save-mode internal",
        "--effect 3 --lightness 480 --save-mode visible --view 90x70 --zoom 2",
        "--effect 6 --original-level 120 --shift 30,-7 --save-mode visible --view 120x80 --zoom -1",
        "--effect 3 --save-mode visible --view 200x150",
    };
    for (const std::string& option : options)
        for (const char* extension : {".png", ".tif"}) {
            SCOPED_TRACE(option + " " + extension);
            const Samples bytes = Written(std::string("out8") + extension, option);
            const Samples deep = Written(std::string("out16") + extension, option + " --depth 16");
            ASSERT_EQ(bytes.bits, 8);
            ASSERT_EQ(deep.bits, 16);
            ASSERT_EQ(deep.width, bytes.width);
            ASSERT_EQ(deep.height, bytes.height);
            ASSERT_EQ(deep.values.size(), bytes.values.size());
            size_t differing = 0;
            // The integer division drops the fraction, so 257 to 513 all count as 1 and only 65535
            // counts as 255. Rounding to nearest would already turn 129 into 1 and report
            // differences. The largest product, 65535 * 255, fits an int.
            for (size_t i = 0; i < bytes.values.size(); ++i)
                differing += deep.values[i] * 255 / 65535 != bytes.values[i];
            EXPECT_EQ(differing, 0u);
        }
}

TEST_F(CliDepthTest, GlowOnADarkPictureHasFarMoreSteps) {
    const std::string option = "--effect 3 --lightness 420";
    const size_t bytes = DistinctValues(Written("glow8.png", option));
    const size_t deep = DistinctValues(Written("glow16.png", option + " --depth 16"));
    // Only scaling 8-bit results up to 16 bits would leave the number of distinct values
    // unchanged, so a fourfold rise needs samples computed at the finer depth.
    EXPECT_GE(deep, 4 * bytes) << bytes << " values in 8 bits, " << deep << " in 16";
}

// A 16-bit input reaches 16-bit output with its own samples, not with them rounded to 8 bits
// first; its 8-bit output stays the file the earlier build wrote, as does the 16-bit output of
// an 8-bit input.
TEST_F(CliDepthTest, SixteenBitInputKeepsItsSamplesOnlyInSixteenBitOutput) {
    const std::vector<uint16_t> samples = DeepSky(128, 96);
    const std::string deepInput = ScratchPath("sky16.png"), roundedInput = ScratchPath("sky8.png");
    // Both inputs come from the same samples, so a difference between their outputs can only come
    // from the rounding.
    SaveFixture(Fixture16(128, 96, 3, samples), deepInput);
    SaveFixture(RoundedTo8(128, 96, samples), roundedInput);
    const std::string glow = "--effect 3 --lightness 420";

    const Samples deep = WrittenFrom(deepInput, "deep16.png", glow + " --depth 16");
    const Samples rounded = WrittenFrom(roundedInput, "rounded16.png", glow + " --depth 16");
    ASSERT_EQ(deep.bits, 16);
    ASSERT_EQ(deep.values.size(), rounded.values.size());
    size_t between = 0, differing = 0;
    for (size_t i = 0; i < deep.values.size(); ++i) {
        // An 8-bit value v scaled to 16 bits is exactly 257 * v, as 255 * 257 = 65535. A remainder
        // therefore marks a level that 8 bits cannot hold.
        between += deep.values[i] % 257 != 0;
        differing += deep.values[i] != rounded.values[i];
    }
    EXPECT_GT(between, deep.values.size() / 2);
    // The count above could be high for the rounded input too, since the glow itself is computed
    // finely. This one shows that the input's own low bits reach the output.
    EXPECT_GT(differing, deep.values.size() / 2);

    struct Case {
        std::string from, options, output, sha256;
    };
    // The hashes cover whole files, so a change in compression or metadata fails them just as a
    // changed sample does.
    const Case cases[] = {
        {deepInput, glow, "deep8.png",
         "bea2574718b4164ffbabbdb8342176bf3170293dac01968bfe5bc0b5b1252cc0"},
        {deepInput, glow + " --multiply --original-level 90 --save-mode internal", "deep8.tif",
         "ea063312581def4e0ac1a64fb478e35a857c64b063dd51f020db25c5b0affba2"},
        {roundedInput, glow + " --depth 16 --original-level -120", "rounded16.tif",
         "488e74ca7152288b59972a99c3ac3ea4d328d68efeb3235697dad93353ea648c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options + " " + c.output);
        const std::string output = ScratchPath(c.output);
        std::string err;
        ASSERT_EQ(RunOn(c.from, c.options, output, &err), 0) << err;
        EXPECT_EQ(Sha256Of(output), c.sha256);
    }
}

TEST_F(CliDepthTest, EightBitFormatsAreUsageErrors) {
    struct Case {
        std::string options, output, format;
    };
    // The third case has a .png name but is refused as JPEG: --format decides before the extension
    // does.
    for (const Case& c : {Case{"--depth 16", "out.bmp", "BMP"}, Case{"--depth 16", "out.jpg", "JPEG"},
                          Case{"--depth 16 --format jpeg", "out.png", "JPEG"},
                          Case{"--depth 16", "out.webp", "WebP"}}) {
        SCOPED_TRACE(c.options + " " + c.output);
        std::string err;
        EXPECT_EQ(Run(c.options, ScratchPath(c.output), &err), 2);
        EXPECT_NE(err.find("--depth 16"), std::string::npos) << err;
        EXPECT_NE(err.find(c.format), std::string::npos) << err;
        // The refusal must come without leaving even an empty output file behind.
        EXPECT_FALSE(std::filesystem::exists(ScratchPath(c.output)));
    }
    std::string err;
    // The PNG name could hold deep samples, so here the number 12 alone is at fault.
    EXPECT_EQ(Run("--depth 12", ScratchPath("out.png"), &err), 2) << err;
}

// The PNG comes first and would be acceptable alone. The absent folder shows that one unsuitable
// input refuses the whole batch, with no partial result left.
TEST_F(CliDepthTest, BatchRefusesAnInputWhoseFormatHoldsEightBits) {
    const std::string jpeg = ScratchPath("photo.jpg");
    SaveFixture(RgbFixture(16, 16, DarkSky), jpeg);
    const std::string folder = ScratchPath("out");
    const std::string command = std::string("'") + LUMIVERT_CLI_PATH + "' --depth 16 '" + input + "' '" + jpeg +
                                "' --output-dir '" + folder + "' 2>/dev/null";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

} // namespace
