// The real lumivert-cli binary, run as a batch tool would be.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "window/window_settings.h"
#include "image/bmp_writer.h"
#include "image/loading.h"
#include "image/render.h"
#include "window/window_steps.h"
#include "support/picture_decoding.h"
#include "support/picture_fixtures.h"
#include "support/test_support.h"
#include "engine/effect.h"

namespace {

// What one run left behind. A status of -1 means that the program did not exit by itself, for
// example because a signal ended it.
struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Wraps an argument in single quotes, inside which the shell changes nothing. A single quote can't
// stand there, so it closes the string, adds an escaped quote and opens it again: a'b becomes
// 'a'\''b'. An empty string becomes '' and still arrives as an argument.
std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A u8 literal has char8_t elements and can't be joined to a std::string directly; this copies its
// bytes unchanged.
std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// Reads four bytes, lowest first, so 64 00 00 00 in hex is 100. The bytes are widened to unsigned
// before the shift, so a high top byte doesn't run into a sign bit. There is no bounds check: at +
// 3 must lie inside the vector.
int32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                   uint32_t(b[at + 3]) << 24);
}

// A dark 100 x 50 picture with a bright patch, so glow effects change it visibly.
Bgr Patch(int x, int y) {
    // The patch is 10 x 10 pixels. Row 0 is the bottom row of the BMP, which matters wherever this
    // picture is compared with one counted from the top.
    const bool bright = x >= 45 && x < 55 && y >= 20 && y < 30;
    return bright ? Bgr{250, 240, 230} : Bgr{uint8_t(x), 10, uint8_t(2 * y)};
}

// Single-pixel stripes: sampling and averaging a reduced view give different pictures.
Bgr Stripes(int x, int) { return x % 2 ? Bgr{255, 255, 255} : Bgr{0, 0, 0}; }

// Holds one input picture, runs the program through the shell and gathers its status, both output
// streams and the files it wrote. Tests may overwrite the input or point the member at another
// file, and Output follows.
class CliTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        input = ScratchPath("in.bmp");
        WriteWholeFile(input, Make24BitBmp(100, 50, Patch));
    }

    // environment: assignments put before the command, as a shell takes them.
    CliResult Run(const std::vector<std::string>& args, const std::string& environment = "") {
        // An assignment in front of a command holds for that command alone, so nothing carries
        // over to later runs. The environment goes in unquoted because quotes would turn it into a
        // command name.
        std::string command = environment + " " + Quoted(LUMIVERT_CLI_PATH);
        for (const std::string& arg : args) command.append(" ").append(Quoted(arg));
        const std::string out = ScratchPath("stdout.txt"), err = ScratchPath("stderr.txt");
        command.append(" >").append(Quoted(out)).append(" 2>").append(Quoted(err));
        const int raw = std::system(command.c_str());
        CliResult result;
        // std::system gives a wait status, from which the exit code must be extracted.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = Text(ReadWholeFile(out));
        result.err = Text(ReadWholeFile(err));
        // The captured streams are removed so that ScratchFiles lists only what the test and the
        // program made.
        std::filesystem::remove(out);
        std::filesystem::remove(err);
        return result;
    }

    // Runs with the arguments plus INPUT OUTPUT and returns the file written.
    std::vector<uint8_t> Output(std::vector<std::string> args, const std::string& name = "out.bmp") {
        // args is a copy, so the caller's list stays as it was and can be used for another run.
        // INPUT and OUTPUT go after the options.
        args.push_back(input);
        args.push_back(ScratchPath(name));
        const CliResult result = Run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        // Success must also be silent on both streams, so runs with --verbose, --timings or a
        // linker trace have to use Run instead.
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        return ReadWholeFile(ScratchPath(name));
    }

    // Only the files the test made itself: no temporary file is left behind.
    std::vector<std::string> ScratchFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order; sorting lets the result be compared with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The picture that Output passes as INPUT.
    std::string input;
};

// Checks the 54 header bytes of a 24-bit BMP against the expected size: file length at offset 2,
// width at 18, height at 22, bits a pixel at 28.
void ExpectBmpHeader(const std::vector<uint8_t>& file, int32_t width, int32_t height) {
    // Guards the indexing below. A failure leaves only this function, and the calling test goes
    // on.
    ASSERT_GE(file.size(), 54u);
    // A row is padded to a multiple of four bytes, and for three bytes a pixel the padding equals
    // width % 4: 501 pixels take 1503 + 1 = 1504 bytes, 100 pixels take 300 and none.
    const size_t imageBytes = (3 * size_t(width) + size_t(width % 4)) * size_t(height);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(file.size(), 54 + imageBytes);
    EXPECT_EQ(Le32(file, 2), int32_t(54 + imageBytes));
    EXPECT_EQ(Le32(file, 18), width);
    EXPECT_EQ(Le32(file, 22), height);
    EXPECT_EQ(file[28], 24);
}

TEST_F(CliTest, EffectRoundTripWritesTheLitPictureAndReplacesAnOldOutput) {
    // The output name is already taken by three bytes, so the run has to replace a file, not only
    // create one.
    WriteWholeFile(ScratchPath("out.bmp"), {'o', 'l', 'd'});
    const std::vector<uint8_t> plain = Output({"--save-mode", "trimmed"}, "plain.bmp");
    const std::vector<uint8_t> lit = Output({"--effect", "3", "--save-mode", "trimmed"});
    ExpectBmpHeader(lit, 100, 50);
    // The same picture size as the input, and the glow spreads beyond the bright patch.
    EXPECT_EQ(lit.size(), ReadWholeFile(input).size());
    // Without this check, a run that ignored the effect would still pass the header and size
    // checks.
    EXPECT_NE(lit, plain);
    EXPECT_NE(lit, Output({"--effect", "3:inverse", "--save-mode", "trimmed"}, "inverse.bmp"));
    // The full list shows that replacing the old output left no temporary file.
    EXPECT_EQ(ScratchFiles(), (std::vector<std::string>{"in.bmp", "inverse.bmp", "out.bmp", "plain.bmp"}));
}

// The value options are shown values; the engine gets the stored ones.
TEST_F(CliTest, ValueOptionsReachTheEngineAsStoredValues) {
    // Runs the same settings twice, once as command-line options and once set directly in the
    // engine, and expects identical files.
    const std::vector<uint8_t> viaCli =
        Output({"--lightness", "630", "--saturation", "48", "--hue", "130", "--original-level", "-40",
                "--multiply", "--effect", "3", "--save-mode", "internal"});
    // The order matters: the picture is loaded first, the effect is applied to it, and the render
    // uses that result before it is written.
    ASSERT_EQ(LoadTargetAndShow(state, input.c_str()), 1);
    // Stored values run against the shown ones: lightness 999 - 630 = 369, saturation 999 - 48 =
    // 951, hue 600 - 130 = 470, and the original level -40 becomes 40.
    workspace.renderParams = RenderParams{369, 951, 470, 40, 0};
    // Zero stands for what --multiply selects.
    settings.additiveComposite = 0;
    // The index counts from 0, while --effect counts from 1.
    settings.selectedEffect = 2; // "No'3 星"
    ASSERT_EQ(ApplyEffect(state), 1);
    ASSERT_EQ(RenderComposite(state), 1);
    ASSERT_EQ(WritePictureFile(state, ScratchPath("engine.bmp").c_str(), OutputFormat{}, saveInternal), 1);
    EXPECT_EQ(viaCli, ReadWholeFile(ScratchPath("engine.bmp")));
}

TEST_F(CliTest, PresetIsItsValuesFamilyAndEffectWithOptionsOverridingIt) {
    // Preset F: shown 800, 510, 570, 255, 0, "×", kind 32 = "No'20 氷".
    const std::vector<uint8_t> explicitF =
        Output({"--lightness", "800", "--saturation", "510", "--hue", "570", "--original-level", "255",
                "--multiply", "--effect", "20"}, "explicit.bmp");
    EXPECT_EQ(Output({"--preset", "F"}), explicitF);
    // Options replace single values of the preset and leave the rest. The effect given here takes
    // the place of the preset's effect; it is not added after it.
    EXPECT_EQ(Output({"--preset", "F", "--hue", "100", "--effect", "1"}, "override.bmp"),
              Output({"--lightness", "800", "--saturation", "510", "--hue", "100", "--original-level", "255",
                      "--multiply", "--effect", "1"}, "explicit2.bmp"));
}

TEST_F(CliTest, SettingsFileGivesPresetsClampedAndItsStrictReduction) {
    // Stored lightness 999 is shown as 0, which is what the explicit run passes. That run names
    // neither saturation nor hue, so 699 and 350 have to equal their defaults. The last field, 2,
    // is effect 3 counted from 0.
    settings.presets[0] = PresetRecord{1200, 699, 350, 0, 0, 1, 2}; // lightness recalled as 999
    settings.strictReduction = 1;
    const std::string file = ScratchPath("parameter.ini");
    ASSERT_EQ(WriteSettingsFile(state, file.c_str()), 1);
    EXPECT_EQ(Output({"--settings", file, "--preset", "A"}, "a.bmp"),
              Output({"--lightness", "0", "--effect", "3"}, "explicit.bmp"));

    // Replaces the input for the second half. At half size, taking one column of each pair meets a
    // single colour, while averaging the pair gives grey.
    WriteWholeFile(input, Make24BitBmp(64, 64, Stripes));
    const std::vector<std::string> reduced = {"--save-mode", "visible", "--view", "40x40", "--zoom", "-1"};
    const std::vector<uint8_t> sampled = Output(reduced, "sampled.bmp");
    std::vector<std::string> strict = reduced;
    strict.push_back("--strict-reduction");
    const std::vector<uint8_t> averaged = Output(strict, "averaged.bmp");
    // Shows that the option changes this picture at all; otherwise the comparison with the
    // settings file would prove nothing.
    EXPECT_NE(sampled, averaged);
    // Swaps --strict-reduction for --settings and its file, so only the value stored in the file
    // can turn averaging on.
    strict.back() = "--settings";
    strict.push_back(file);
    EXPECT_EQ(Output(strict, "from-file.bmp"), averaged);
}

TEST_F(CliTest, SizeGoesThroughTheResizeChoice) {
    ExpectBmpHeader(Output({"--size", "64", "--save-mode", "internal"}), 64, 64); // the 100 x 50 picture cropped
    ExpectBmpHeader(Output({"--size", "256", "--save-mode", "internal"}, "256.bmp"), 256, 256);
    // Without --size, the 100 x 50 picture gets a work area of 128.
    ExpectBmpHeader(Output({"--save-mode", "internal"}, "auto.bmp"), 128, 128);
}

TEST_F(CliTest, ShiftIsTakenModuloTheWorkSize) {
    // The work size is 128 here, so -1 becomes 127 and 130 becomes 2. A negative shift wraps round
    // to the far side.
    EXPECT_EQ(Output({"--shift", "-1,130"}), Output({"--shift", "127,2"}, "same.bmp"));
    // Shows that a shift does change the output, without which the equality above could hold for a
    // shift that is ignored.
    EXPECT_NE(Output({"--shift", "1,0"}, "other.bmp"), Output({}, "none.bmp"));
}

TEST_F(CliTest, VisibleModeWritesTheViewWithItsPadding) {
    const std::vector<uint8_t> file = Output({"--save-mode", "visible", "--view", "501x300"});
    ExpectBmpHeader(file, 501, 300);
    const size_t rowBytes = ViewRowBytes(501);
    EXPECT_EQ(rowBytes, 1504u);
    // The padding bytes are 255, not zero. The rows are stored bottom up, so the row checked is
    // the lowest of the view.
    for (size_t pad = 3 * 501; pad < rowBytes; ++pad) EXPECT_EQ(file[54 + pad], 255) << pad;
    // The 128 x 128 work area is centred in the view; its corner beyond shows the checkerboard.
    EXPECT_EQ(file[54], 232);
    // A zoom in of two steps shows the picture enlarged, so the corner is no longer background.
    const std::vector<uint8_t> zoomed = Output({"--save-mode", "visible", "--view", "501x300", "--zoom", "2"},
                                               "zoomed.bmp");
    ExpectBmpHeader(zoomed, 501, 300);
    EXPECT_NE(zoomed, file);
}

TEST_F(CliTest, UnreadablePictureGivesItsMessageInUtf8AndNoOutput) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::u8string message;
    };
    // Only the width lies outside the permitted range of up to 8192.
    BmpFields tooWide;
    tooWide.width = 9000;
    // In turn: bytes of no known format, a BMP cut inside its file header, a PNG with little more
    // than its signature, and a BMP that is too wide. Each has its own message.
    const Case cases[] = {
        {std::vector<uint8_t>(60, 'x'), u8" は読み込めない画像形式です。"},
        {{'B', 'M', 'x'}, u8" はファイルヘッダが切れています。"},
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}, u8" は PNG ファイルですが、データが壊れています。"},
        {MakeBmp(tooWide), u8" は画像サイズが許容範囲（ 1x1 \uFF5E 8192x8192 ）を超えています。"},
    };
    for (const Case& c : cases) {
        WriteWholeFile(input, c.bytes);
        const CliResult result = Run({input, ScratchPath("out.bmp")});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(input + Utf8(c.message)), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
        // The refused run must leave neither an output nor a temporary file; only the damaged
        // input remains.
        EXPECT_EQ(ScratchFiles(), std::vector<std::string>{"in.bmp"});
    }
}

// Names a sender may choose: libvips would take "[...]" for loader options and read the file
// before it, "x" or "x.png", which here hold another picture.
TEST_F(CliTest, NamesEndingInBracketsReadTheFileNamed) {
    // This green picture is the decoy: if the brackets were taken as loader options, the program
    // would read it in place of the file named.
    SaveFixture(RgbFixture(8, 8, [](int, int) { return Rgb{0, 255, 0}; }), ScratchPath("x.png"));
    std::filesystem::copy_file(ScratchPath("x.png"), ScratchPath("x"));
    BmpFields topDown;
    topDown.width = 2;
    topDown.height = -1;
    // One row of two pixels, red then blue in BGR order, followed by two padding bytes that bring
    // the row to eight. The negative height marks rows stored from the top.
    topDown.pixels = {0, 0, 255, 255, 0, 0, 0, 0};
    SaveFixture(RgbFixture(16, 16, [](int x, int y) { return Rgb{uint8_t(16 * x), uint8_t(16 * y), 40}; }),
                ScratchPath("plain.jpg"));
    SaveFixture(RgbFixture(4, 4, [](int x, int) { return Rgb{uint8_t(60 * x), 0, 200}; }), ScratchPath("plain.png"));
    // The PNG signature and two more bytes: recognised as PNG, but with no picture to decode.
    const std::vector<uint8_t> cutPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0};
    struct Case {
        // The contents differ from the decoy in format or pixels, so the output tells which file
        // was read. The last name would succeed if it were cut at the bracket, because x.png is
        // intact; the damaged file under the full name must fail.
        const char* name;
        std::vector<uint8_t> bytes;
        bool read; // else refused as a damaged PNG
    } cases[] = {
        {"x[]", MakeBmp(topDown), true},
        {"x[shrink=2]", ReadWholeFile(ScratchPath("plain.jpg")), true},
        {"x[1]", ReadWholeFile(ScratchPath("plain.png")), true},
        {"x.png[fail_on=none]", cutPng, false},
    };
    const std::string out = ScratchPath("out.bmp");
    ASSERT_EQ(Run({ScratchPath("x"), out}).status, 0);
    const std::vector<uint8_t> fromX = ReadWholeFile(out);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same bytes are also written under a plain name, and that run gives the expected
        // output.
        const std::string named = ScratchPath(c.name), copy = ScratchPath("copy");
        WriteWholeFile(named, c.bytes);
        WriteWholeFile(copy, c.bytes);
        // Removed before the run so that an output from the previous pass can't be mistaken for
        // this one's.
        std::filesystem::remove(out);
        const CliResult result = Run({named, out});
        if (!c.read) {
            EXPECT_EQ(result.status, 1);
            EXPECT_NE(result.err.find(named + Utf8(u8" は PNG ファイルですが、データが壊れています。")), std::string::npos)
                << result.err;
            EXPECT_FALSE(std::filesystem::exists(out));
            continue;
        }
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<uint8_t> fromName = ReadWholeFile(out);
        ASSERT_EQ(Run({copy, out}).status, 0);
        EXPECT_EQ(fromName, ReadWholeFile(out));
        // Equality with the copy isn't enough on its own; the result must also differ from the
        // decoy's.
        EXPECT_NE(fromName, fromX);
    }
}

// A Linux name is any bytes but '/': not UTF-8, or holding '*' and '?', which the shell
// expands and the program never does.
TEST_F(CliTest, NamesOfAnyBytesAreTheFilesNamed) {
    const std::vector<uint8_t> expected = Output({"--effect", "3"});
    // In turn: valid UTF-8 beyond ASCII, bytes that are not UTF-8, and the shell's wildcard
    // characters. Each stem is used for both the input and the output name.
    for (const std::string stem : {"caf\xC3\xA9_\xF0\x9F\x8C\x9F", "x\xFF\xFE", "a*?"}) {
        SCOPED_TRACE(stem);
        const std::string named = ScratchPath(stem + ".bmp"), out = ScratchPath(stem + "-out.bmp");
        std::filesystem::copy_file(input, named);
        ASSERT_EQ(Run({"--effect", "3", named, out}).status, 0);
        EXPECT_EQ(ReadWholeFile(out), expected);
    }
    // This name matches a*?.bmp as a pattern. The loop's last pass left a file with exactly that
    // name, so a program that expanded patterns would convert both files.
    std::filesystem::copy_file(input, ScratchPath("ab.bmp"));
    // The output folder has a name that is not UTF-8 as well, and the batch keeps the input's file
    // name inside it.
    const std::string folder = ScratchPath("out\xFF");
    const CliResult batch = Run({"--effect", "3", ScratchPath("a*?.bmp"), "--output-dir", folder});
    ASSERT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(ReadWholeFile(folder + "/a*?.bmp"), expected);
    EXPECT_FALSE(std::filesystem::exists(folder + "/ab.bmp"));
}

// What is no regular file is refused before a byte is read: a FIFO would wait for a writer
// and /dev/zero never end, as a picture or as a settings file.
TEST_F(CliTest, SpecialFilesAreRefusedAtOnce) {
    const std::string folder = ScratchPath("folder"), fifo = ScratchPath("fifo");
    std::filesystem::create_directory(folder);
    // Nothing ever opens the writing end. A run that opened this FIFO for reading in the usual way
    // would block, and std::system with it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    struct Case {
        std::string path;
        std::string reason;
    } cases[] = {
        {folder, "Is a directory"},
        {fifo, "it is a FIFO, not a regular file"},
        {"/dev/zero", "it is a device, not a regular file"},
    };
    const std::string out = ScratchPath("out.bmp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The target and the background share this message; a settings file has its own wording
        // around the same reason.
        const std::string refused = c.path + Utf8(u8" を開けません。 (") + c.reason + ")\n";
        const CliResult asTarget = Run({c.path, out});
        EXPECT_EQ(asTarget.status, 1);
        EXPECT_EQ(asTarget.err, "lumivert-cli: " + refused);
        // The target is readable here, so the refusal comes from the background alone.
        const CliResult asBackground = Run({input, out, "--background", c.path});
        EXPECT_EQ(asBackground.status, 1);
        EXPECT_EQ(asBackground.err, "lumivert-cli: " + refused);
        const CliResult asSettings = Run({"--settings", c.path, "--preset", "A", input, out});
        EXPECT_EQ(asSettings.status, 1);
        EXPECT_EQ(asSettings.err, "lumivert-cli: Data Error: " + c.path + " (" + c.reason + ")\n");
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST_F(CliTest, UnwritableOutputNamesTheOutputAndLeavesNothing) {
    // The parent folder doesn't exist. The message has to name the output and not the input, and
    // the folder must not be created on the way.
    const std::string output = ScratchPath("missing-folder/out.bmp");
    const CliResult result = Run({input, output});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "lumivert-cli: " + output + Utf8(u8" の保存先のフォルダがありません。 (No such file or directory)\n"));
    EXPECT_EQ(ScratchFiles(), std::vector<std::string>{"in.bmp"});
}

TEST_F(CliTest, DamagedSettingsFileStopsTheRun) {
    const std::string file = ScratchPath("short.ini");
    // The run stops although no preset is asked for: a settings file that is named has to be valid
    // even when none of its values is needed.
    WriteWholeFile(file, std::vector<uint8_t>(2283, 0));
    const CliResult result = Run({"--settings", file, input, ScratchPath("out.bmp")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Data Error: " + file), std::string::npos) << result.err;
    EXPECT_EQ(ScratchFiles(), (std::vector<std::string>{"in.bmp", "short.ini"}));
}

TEST_F(CliTest, UsageErrorsNameTheOption) {
    // The first word of each list is the option at fault and must appear in the message. The words
    // after it supply what that option depends on, so that a missing --view or save mode isn't
    // reported instead.
    const std::vector<std::vector<std::string>> cases = {
        {"--size", "100"},        {"--size", "16384"},     {"--lightness", "1000"},
        {"--hue", "-1"},          {"--original-level", "256"}, {"--effect", "41"},
        {"--effect", "3:inv"},    {"--preset", "G"},       {"--shift", "1"},
        {"--save-mode", "all"},   {"--view", "0x10", "--save-mode", "visible"},
        {"--zoom", "9", "--save-mode", "visible", "--view", "8x8"}, {"--lightness", "abc"},
        {"--bogus"},
    };
    for (const std::vector<std::string>& options : cases) {
        std::vector<std::string> args = options;
        args.push_back(input);
        args.push_back(ScratchPath("out.bmp"));
        const CliResult result = Run(args);
        // Status 2 marks a mistake in the command line; a file that can't be read or written gives
        // 1.
        EXPECT_EQ(result.status, 2) << options[0];
        EXPECT_NE(result.err.find(options[0]), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
    // The save mode itself is valid here, so the message has to name the option that is missing.
    const CliResult noView = Run({"--save-mode", "visible", input, ScratchPath("out.bmp")});
    EXPECT_EQ(noView.status, 2);
    EXPECT_NE(noView.err.find("--view"), std::string::npos) << noView.err;
    // One path alone is refused, and so is an empty output name; an empty input name follows
    // below.
    EXPECT_EQ(Run({input}).status, 2);
    EXPECT_EQ(Run({input, ""}).status, 2);
    // Leading zeros are decimal: 064 is 64, not an octal 52.
    const CliResult zeros = Run({"--size", "064", "--lightness", "0999", input, ScratchPath("zeros.bmp")});
    EXPECT_EQ(zeros.status, 0) << zeros.err;
    EXPECT_EQ(Run({"--size", "64", "--lightness", "999", input, ScratchPath("plain.bmp")}).status, 0);
    EXPECT_EQ(ReadWholeFile(ScratchPath("zeros.bmp")), ReadWholeFile(ScratchPath("plain.bmp")));
    // Removed so that the final list shows whether any of the refused runs wrote something.
    std::remove(ScratchPath("zeros.bmp").c_str());
    std::remove(ScratchPath("plain.bmp").c_str());
    EXPECT_EQ(Run({"", ScratchPath("out.bmp")}).status, 2);
    EXPECT_EQ(ScratchFiles(), std::vector<std::string>{"in.bmp"});
}

// Each line holds the number, a tab and the name. Line index 0 is effect 1, so the checks at 0, 19
// and 39 cover both ends and the middle.
TEST_F(CliTest, ListsTheFortyEffectsInListOrder) {
    const CliResult result = Run({"--list-effects"});
    EXPECT_EQ(result.status, 0);
    std::vector<std::string> lines;
    std::istringstream in(result.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines[0], Utf8(u8"1\tNo'1 ノーマル1"));
    EXPECT_EQ(lines[19], Utf8(u8"20\tNo'20 氷"));
    EXPECT_EQ(lines[39], Utf8(u8"40\tNo'40 めらめら"));
    EXPECT_EQ(result.err, "");
}

// Each step in the run's language, the file and the effect named in it.
TEST_F(CliTest, VerboseShowsTheStagesOnStandardErrorInTheLanguage) {
    // The same run without --verbose must print nothing on standard error.
    const CliResult quiet = Run({"--effect", "3", input, ScratchPath("out.bmp")});
    EXPECT_EQ(quiet.err, "");
    // The whole text is compared, so the order of the stages, the file name and the line ends are
    // fixed along with the words. Without --lang the messages are Japanese.
    const struct {
        std::vector<std::string> language;
        std::string stages;
    } cases[] = {
        {{},
         Utf8(u8"メモリを割り当てています。\n変換対象画像として ") + input +
             Utf8(u8" を読み込んでいます。\n変換対象数値データを作成しています。\nＦＦＴを実行しています。\n"
                  u8"No'3 星を演算中\n逆ＦＦＴを実行しています。\n表示用バッファをレンダリングしています。\n")},
        {{"--lang", "en"},
         "Allocating memory.\nReading " + input +
             " as the target picture.\nMaking the target's brightness plane.\nRunning the FFT.\n"
             "Computing No.3 Star\nRunning the inverse FFT.\nRendering the display buffer.\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.language;
        // The language option comes before --verbose, followed by the same effect and files in
        // both cases.
        arguments.insert(arguments.end(), {"--verbose", "--effect", "3", input, ScratchPath("out.bmp")});
        const CliResult verbose = Run(arguments);
        EXPECT_EQ(verbose.status, 0);
        EXPECT_EQ(verbose.out, "");
        EXPECT_EQ(verbose.err, c.stages);
    }
}

// One line per stage, each named once: one render for the whole run. The first effect makes
// the brightness as it goes; without an effect it has a stage of its own.
TEST_F(CliTest, TimingsNameEveryStageOnce) {
    struct Case {
        std::vector<std::string> effects;
        std::vector<std::string> stages;
    };
    // Two effects still give a single render at the end, and the brightness is joined to the first
    // effect only.
    const Case cases[] = {
        {{"--effect", "3", "--effect", "1:inverse"},
         {"read", "brightness and effect 3", "effect 1 inverse", "render and write"}},
        {{}, {"read", "brightness", "render and write"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.effects;
        arguments.insert(arguments.begin(), "--timings");
        arguments.insert(arguments.end(), {input, ScratchPath("out.bmp")});
        const CliResult result = Run(arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        std::vector<std::string> stages;
        std::istringstream in(result.err);
        for (std::string line; std::getline(in, line);) {
            // A line starts with this prefix, then the stage name, a colon and the time. The name
            // is cut out between the prefix and the next colon; the time changes from run to run
            // and isn't checked.
            const std::string prefix = "lumivert-cli: time of ";
            // Searching backwards from position 0 can only match at the start of the line.
            ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
            stages.push_back(line.substr(prefix.size(), line.find(':', prefix.size()) - prefix.size()));
        }
        EXPECT_EQ(stages, c.stages);
    }
}

TEST_F(CliTest, HelpAndVersionGoToStandardOutput) {
    const CliResult version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version text is compared in full, so a new version number has to be entered here too.
    EXPECT_EQ(version.out, "lumivert-cli 1.3.0\nMIT License, Copyright (c) 2026 Lumivert developers\n");
    const CliResult help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage:\n  lumivert-cli [OPTIONS] INPUT OUTPUT\n")) << help.out;
    for (const char* part : {"--save-mode", "Save modes:\n  trimmed ", "\n  internal ", "\n  visible ", "Examples:\n"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    std::istringstream lines(help.out);
    // Keeps the help within 80 columns. The length is in bytes, so a character outside ASCII would
    // count more than once.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(help.err, "");
}

// The colour of pixel (x, y from the top) of a 24-bit BMP file.
Bgr BmpPixel(const std::vector<uint8_t>& file, int32_t x, int32_t y) {
    const int32_t width = Le32(file, 18), height = Le32(file, 22);
    // Rows are stored bottom up, so the top row is the last one. In a 100 x 50 file a row takes
    // 300 bytes, and pixel (0, 0) lies at 54 + 300 * 49 = 14754. Negative heights are not handled.
    const uint8_t* p = file.data() + 54 + (3 * size_t(width) + size_t(width % 4)) * size_t(height - 1 - y) + 3 * size_t(x);
    return {p[0], p[1], p[2]};
}

// The largest channel difference between a BMP file and a picture of the same size.
int LargestDifference(const std::vector<uint8_t>& bmp, const DecodedPicture& picture) {
    // Takes its bounds from the decoded picture, so the BMP must be at least that large. The
    // channels become int before the subtraction, and a negative difference doesn't wrap.
    int largest = 0;
    for (int32_t y = 0; y < picture.info.height; ++y)
        for (int32_t x = 0; x < picture.info.width; ++x) {
            const Bgr a = BmpPixel(bmp, x, y), b = picture.At(x, y);
            largest = std::max({largest, std::abs(a.b - b.b), std::abs(a.g - b.g), std::abs(a.r - b.r)});
        }
    return largest;
}

// Every save mode in every format: the picture of the BMP the same run writes, by the
// output's extension (any letter case) or by --format whatever the name.
TEST_F(CliTest, EverySaveModeInEveryFormat) {
    // name is the output file, readAs the format its content must have, and tolerance the largest
    // channel difference allowed: 0 for lossless formats, more for lossy ones.
    struct Format {
        std::vector<std::string> options;
        const char* name;
        const char* readAs;
        int tolerance;
    } formats[] = {
        {{}, "out.png", "PNG", 0},
        {{}, "out.TIF", "TIFF", 0},
        {{}, "out.jpeg", "JPEG", 24}, // at most 17 measured on the star's sharp edges
        {{"--format", "png"}, "out.dat", "PNG", 0},
        {{"--format", "JPG"}, "out.png", "JPEG", 24},
        {{}, "out.webp", "WebP", 20},
    };
    // Internal gives the whole work area, trimmed the picture's own size and visible the view, so
    // the formats are written at three different sizes.
    const std::vector<std::vector<std::string>> modes = {
        {"--save-mode", "internal"}, {"--save-mode", "trimmed"}, {"--save-mode", "visible", "--view", "90x70", "--zoom", "1"}};
    for (const std::vector<std::string>& mode : modes) {
        std::vector<std::string> options = {"--effect", "3"};
        options.insert(options.end(), mode.begin(), mode.end());
        // The BMP of the same options is the reference, written once for each mode and compared
        // with all the formats.
        const std::vector<uint8_t> bmp = Output(options, "reference.bmp");
        for (const Format& f : formats) {
            SCOPED_TRACE(testing::Message() << mode[1] << " as " << f.name);
            std::vector<std::string> withFormat = options;
            withFormat.insert(withFormat.end(), f.options.begin(), f.options.end());
            Output(withFormat, f.name);
            const DecodedPicture written = DecodeFile(ScratchPath(f.name), 256);
            ASSERT_TRUE(written.result) << written.result.code;
            // The format is read from the content. It shows that --format wins over the name where
            // out.png holds a JPEG.
            EXPECT_EQ(written.info.formatName, f.readAs);
            EXPECT_EQ(written.info.width, Le32(bmp, 18));
            EXPECT_EQ(written.info.height, Le32(bmp, 22));
            EXPECT_LE(LargestDifference(bmp, written), f.tolerance);
        }
    }
    // --format bmp is the BMP writer whatever the name.
    EXPECT_EQ(Output({"--effect", "3", "--format", "bmp"}, "out.png"), Output({"--effect", "3"}, "out.bmp"));
}

// File size stands in for quality: the default has to lie strictly between 5 and 100.
TEST_F(CliTest, QualityOfLossyOutputs) {
    Output({"--effect", "3", "--quality", "5"}, "low.jpg");
    Output({"--effect", "3"}, "default.jpg");
    Output({"--effect", "3", "--quality", "100"}, "high.jpg");
    const auto size = [&](const char* name) { return std::filesystem::file_size(ScratchPath(name)); };
    EXPECT_LT(size("low.jpg"), size("default.jpg"));
    EXPECT_LT(size("default.jpg"), size("high.jpg"));
    // Just below the range, just above it, and no number at all.
    for (const char* bad : {"0", "101", "x"}) {
        const CliResult result = Run({"--quality", bad, input, ScratchPath("bad.jpg")});
        EXPECT_EQ(result.status, 2) << bad;
        EXPECT_NE(result.err.find("--quality"), std::string::npos) << result.err;
    }
    // The name and the option agree on GIF, and it is still refused as an output format.
    const CliResult gif = Run({"--format", "gif", input, ScratchPath("out.gif")});
    EXPECT_EQ(gif.status, 2);
    EXPECT_NE(gif.err.find("--format"), std::string::npos) << gif.err;
}

// A picture of another format gives the file its BMP gives: the same pixels, by content
// whatever its name; its resolution reaches the BMP and its profile the JPEG.
TEST_F(CliTest, InputsOfEveryFormatGiveTheFileTheirBmpGives) {
    const std::vector<uint8_t> fromBmp = Output({"--effect", "3", "--save-mode", "trimmed"}, "from-bmp.bmp");
    FixturePicture picture = RgbFixture(100, 50, [](int x, int y) {
        // The fixture counts rows from the top and the BMP from the bottom, so y is mirrored: the
        // fixture's row 0 is row 49 of the patch.
        const Bgr c = Patch(x, 49 - y);
        return Rgb{c.r, c.g, c.b};
    });
    for (const char* name : {"in.png", "in.tif", "png-named.bmp", "in.webp"}) {
        SCOPED_TRACE(name);
        const std::string path = ScratchPath(name);
        // The fixture is saved with a .png ending and then renamed, which leaves PNG content under
        // a .bmp name.
        if (std::string(name) == "png-named.bmp") {
            SaveFixture(picture, path + ".png");
            std::filesystem::rename(path + ".png", path);
        } else {
            // WebP loses detail by default; only its lossless form can give a byte-identical
            // result.
            SaveFixture(picture, path, std::string(name) == "in.webp" ? "lossless" : "");
        }
        // Output takes its INPUT from this member, so the next run reads the new file.
        input = path;
        EXPECT_EQ(Output({"--effect", "3", "--save-mode", "trimmed"}, "from-other.bmp"), fromBmp);
    }

    picture.dpi = 300.0;
    picture.icc = SrgbProfile();
    input = ScratchPath("profiled.png");
    SaveFixture(picture, input);
    const std::vector<uint8_t> bmp = Output({}, "profiled.bmp");
    // Offset 38 holds the horizontal resolution: 300 / 0.0254 = 11811.02, stored as a whole
    // number.
    EXPECT_EQ(Le32(bmp, 38), 11811); // 300 dpi in pixels per metre
    Output({}, "profiled.jpg");
    const DecodedPicture jpeg = DecodeFile(ScratchPath("profiled.jpg"), 128);
    EXPECT_EQ(jpeg.info.iccProfile, picture.icc);
    // The tolerance leaves room for rounding when the resolution is stored and converted.
    EXPECT_NEAR(jpeg.info.dpiX, 300.0, 0.5);
}

// The patch picture at 100 x 60 and its 2 x 2 box means, rounded, at 50 x 30: at work size
// 128 its offsets (14, 34) are even, so reducing the work area by two reduces the picture.
Bgr Reduced(int x, int y) {
    // The patch has odd edges, so some boxes mix both colours: at (22, 12) the blue values are 44,
    // 250, 44 and 250, with the sum 588 and the mean 147.
    int sums[3] = {};
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const Bgr c = Patch(2 * x + dx, 2 * y + dy);
            sums[0] += c.b, sums[1] += c.g, sums[2] += c.r;
        }
    // Adding 2 before dividing by 4 rounds to nearest, with halves going up: a sum of 6 gives 2,
    // and 5 gives 1.
    return {uint8_t((sums[0] + 2) / 4), uint8_t((sums[1] + 2) / 4), uint8_t((sums[2] + 2) / 4)};
}

// Tile k of a gallery sheet is the whole work area of a run of effect k alone at the tile's
// size: of the picture itself where it fits the tile, of its box reduction where it does not.
// 13 and 20 draw from the random sequence; 33 and 37 have kernels of 0 where an inverse
// would blow up.
TEST_F(CliTest, GalleryTileIsTheEffectAtTheTileSize) {
    // The usual 50 rows would be centred at offset 39. That is odd, and the boxes of the work area
    // would then straddle those of the picture.
    WriteWholeFile(input, Make24BitBmp(100, 60, Patch));
    const std::string reduced = ScratchPath("reduced.bmp");
    WriteWholeFile(reduced, Make24BitBmp(50, 30, Reduced));
    const std::string background = ScratchPath("background.bmp");
    WriteWholeFile(background, Make24BitBmp(128, 128, Stripes));
    struct Case {
        int32_t tile;
        std::vector<std::string> options;
        // Refers to the file that the single runs read, which is the original where it fits the
        // tile and the reduction where it doesn't. The strings outlive the list.
        const std::string& equalRunsInput;
    };
    const Case cases[] = {
        {128, {}, input},
        {64, {"--lightness", "620", "--original-level", "255", "--multiply"}, reduced},
        {128, {"--background", background, "--background-level", "120", "--hue", "40"}, input},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tile " << c.tile << " with " << c.options.size() << " options");
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {input, "--gallery", ScratchPath("sheet.bmp"), "--tile", std::to_string(c.tile)});
        const CliResult gallery = Run(args);
        ASSERT_EQ(gallery.status, 0) << gallery.err;
        const std::vector<uint8_t> sheet = ReadWholeFile(ScratchPath("sheet.bmp"));
        // Eight tiles a row, five rows; above each tile a strip of seven dots of the digits.
        const int32_t cellHeight = c.tile + 7 * std::max(2, c.tile / 64);
        ExpectBmpHeader(sheet, 8 * c.tile, 5 * cellHeight);
        for (const int k : {1, 13, 20, 33, 37}) {
            SCOPED_TRACE(k);
            std::vector<std::string> single = c.options;
            // The single run has the gallery's options plus the effect, with the work size set to
            // the tile size. The internal save mode gives the whole work area, which is what a
            // tile shows.
            single.insert(single.end(), {"--effect", std::to_string(k), "--size", std::to_string(c.tile),
                                         "--save-mode", "internal", c.equalRunsInput, ScratchPath("single.bmp")});
            ASSERT_EQ(Run(single).status, 0);
            const std::vector<uint8_t> alone = ReadWholeFile(ScratchPath("single.bmp"));
            // Tiles run eight to a row, and the tile sits at the bottom of its cell. Effect 13
            // with tiles of 128 is in column 4, row 1: left is 512, and top is 142 + 142 - 128 =
            // 156.
            const int32_t left = (k - 1) % 8 * c.tile, top = (k - 1) / 8 * cellHeight + cellHeight - c.tile;
            // Counting the differing pixels gives one failure for a tile instead of one for each
            // pixel.
            int differing = 0;
            for (int32_t y = 0; y < c.tile; ++y)
                for (int32_t x = 0; x < c.tile; ++x)
                    differing += !(BmpPixel(sheet, left + x, top + y) == BmpPixel(alone, x, y));
            EXPECT_EQ(differing, 0);
        }
    }
}

// The dynamic linker's own account of the files it opens: libvips comes with the first
// picture it reads or writes (a JPEG here), and a run on BMP files never maps it.
TEST_F(CliTest, LibvipsIsOpenedOnlyForAPictureBeyondBmp) {
    // The linker writes this trace to standard error, so these runs can't go through Output, which
    // expects that stream to be empty.
    const std::string traced = "LD_DEBUG=files";
    const CliResult bmp = Run({input, ScratchPath("out.bmp")}, traced);
    ASSERT_EQ(bmp.status, 0) << bmp.err;
    EXPECT_EQ(bmp.err.find("libvips"), std::string::npos);
    EXPECT_EQ(bmp.err.find("liblumivert-picture-formats"), std::string::npos);

    // Also serves as the control: it shows that the trace names the libraries when they are
    // loaded, so their absence in the BMP run means something.
    const CliResult jpeg = Run({input, ScratchPath("out.jpg")}, traced);
    ASSERT_EQ(jpeg.status, 0) << jpeg.err;
    EXPECT_NE(jpeg.err.find("liblumivert-picture-formats.so"), std::string::npos);
    EXPECT_NE(jpeg.err.find("libvips.so"), std::string::npos);
}

} // namespace
