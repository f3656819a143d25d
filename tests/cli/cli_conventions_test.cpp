// The command line's defaults and conventions, run through the real binary.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "image/picture_file.h"
#include "support/picture_decoding.h"
#include "support/test_support.h"

namespace {

std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// u8 literals as the UTF-8 bytes the program shows.
std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The format and size a written file declares: BMP from its header, the rest through libvips.
PictureInfo InfoOf(const std::string& path) {
    const std::vector<uint8_t> file = ReadWholeFile(path);
    PictureInfo info;
    if (file.size() >= 26 && file[0] == 'B' && file[1] == 'M') {
        std::memcpy(&info.width, &file[18], 4);
        std::memcpy(&info.height, &file[22], 4);
        info.formatName = "BMP";
        return info;
    }
    OpenedPictureFile opened;
    EXPECT_TRUE(OpenPictureFile(path, opened)) << path;
    return opened.picture.info;
}

Bgr Ramp(int x, int y) { return Bgr{uint8_t(x), uint8_t(y), uint8_t(x + y)}; }

class CliConventionsTest : public EngineTest {
protected:
    // The shell line: "CLI ARGS..." with its own redirections and pipes around it in shell.
    std::string Command(const std::vector<std::string>& args) const {
        std::string command = Quoted(LUMIVERT_CLI_PATH);
        for (const std::string& arg : args) command.append(" ").append(Quoted(arg));
        return command;
    }

    // Runs a shell line with standard error kept in err; the exit status.
    int Shell(const std::string& line) {
        const std::string errFile = ScratchPath("stderr.txt");
        const int raw = std::system(("(" + line + ") 2>" + Quoted(errFile)).c_str());
        err = Text(ReadWholeFile(errFile));
        std::filesystem::remove(errFile);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    int Run(const std::vector<std::string>& args) { return Shell(Command(args)); }

    // A BMP of the size, written again in the format of the name's extension.
    std::string Picture(const std::string& name, int w, int h) {
        const std::string bmp = ScratchPath("source-" + name + ".bmp");
        WriteWholeFile(bmp, Make24BitBmp(w, h, Ramp));
        const std::string path = ScratchPath(name);
        if (!name.ends_with(".bmp")) EXPECT_EQ(Run({bmp, path}), 0) << err;
        else std::filesystem::rename(bmp, path);
        return path;
    }

    std::string err;
};

TEST_F(CliConventionsTest, OutputHasThePicturesOwnSize) {
    struct Case {
        const char* name;
        int width, height;
        const char* options; // "" or one option with its value, "--size 64"
    };
    const Case cases[] = {
        {"small.png", 100, 50, ""},      // in a work area of 128
        {"large.bmp", 300, 200, ""},     // in 512
        {"wide.jpg", 1200, 900, ""},     // in 2048
        {"cropped.bmp", 100, 50, "--size 64"},
    };
    for (const Case& c : cases) {
        const std::string input = Picture(c.name, c.width, c.height);
        const std::string output = ScratchPath(std::string("out-") + c.name);
        std::vector<std::string> args{input, output};
        if (*c.options) {
            const std::string options = c.options;
            args.push_back(options.substr(0, options.find(' ')));
            args.push_back(options.substr(options.find(' ') + 1));
        }
        ASSERT_EQ(Run(args), 0) << err;
        const PictureInfo written = InfoOf(output);
        // Cropped to the work area where it is larger.
        const int side = *c.options ? 64 : 0;
        EXPECT_EQ(written.width, side ? std::min(side, c.width) : c.width) << c.name;
        EXPECT_EQ(written.height, side ? std::min(side, c.height) : c.height) << c.name;
    }
}

TEST_F(CliConventionsTest, BatchKeepsEachInputsFormat) {
    const std::vector<std::string> inputs = {Picture("same.jpg", 80, 60), Picture("same.png", 70, 50),
                                             Picture("same.tif", 60, 40), Picture("same.bmp", 50, 30)};
    const std::string out = ScratchPath("out");
    std::vector<std::string> args = inputs;
    args.insert(args.end(), {"--output-dir", out, "--effect", "3"});
    ASSERT_EQ(Run(args), 0) << err;
    struct Expected {
        const char* name;
        const char* format;
        int width;
    };
    for (const Expected& e : {Expected{"same.jpg", "JPEG", 80}, Expected{"same.png", "PNG", 70},
                              Expected{"same.tif", "TIFF", 60}, Expected{"same.bmp", "BMP", 50}}) {
        const PictureInfo written = InfoOf(out + "/" + e.name);
        EXPECT_EQ(written.formatName, e.format) << e.name;
        EXPECT_EQ(written.width, e.width) << e.name;
    }
}

// Standard input to standard output, in a pipeline of two runs: the same file as with names.
TEST_F(CliConventionsTest, DashReadsStandardInputAndWritesStandardOutput) {
    const std::string png = Picture("a.png", 90, 60);
    const std::string piped = ScratchPath("piped.bmp"), named = ScratchPath("named.bmp");
    ASSERT_EQ(Shell("cat " + Quoted(png) + " | " + Command({"-", "-", "--format", "png", "--effect", "3"}) + " | " +
                    Command({"-", piped})),
              0)
        << err;
    const std::string between = ScratchPath("between.png");
    ASSERT_EQ(Run({png, between, "--effect", "3"}), 0) << err;
    ASSERT_EQ(Run({between, named}), 0) << err;
    EXPECT_EQ(ReadWholeFile(piped), ReadWholeFile(named));
    // PNG without --format.
    ASSERT_EQ(Shell(Command({png, "-"}) + " >" + Quoted(ScratchPath("out"))), 0) << err;
    EXPECT_EQ(InfoOf(ScratchPath("out")).formatName, "PNG");
    // A message names standard input as "-".
    EXPECT_EQ(Shell("echo nothing | " + Command({"-", ScratchPath("never.bmp")})), 1);
    EXPECT_EQ(err, "lumivert-cli: - " + Utf8(u8"は読み込めない画像形式です。\n"));
    EXPECT_EQ(Run({png, "-", "--output-dir", ScratchPath("out-dir")}), 2);
    EXPECT_FALSE(std::filesystem::exists(ScratchPath("out-dir")));
}

// "-" as BACKGROUND, for one picture or a batch: the same files as with the background named;
// refused beside "-" as INPUT, in the language chosen. No scratch file stays.
TEST_F(CliConventionsTest, DashAsBackgroundReadsStandardInput) {
    const std::string input = Picture("in.bmp", 80, 60), backdrop = Picture("backdrop.png", 50, 40);
    const std::string temporaries = ScratchPath("tmp");
    std::filesystem::create_directory(temporaries);
    const std::string fromBackdrop = "TMPDIR=" + Quoted(temporaries) + " cat " + Quoted(backdrop) + " | ";
    const std::string named = ScratchPath("named.bmp"), piped = ScratchPath("piped.bmp"), out = ScratchPath("out");
    ASSERT_EQ(Run({"--background", backdrop, "--effect", "3", input, named}), 0) << err;
    ASSERT_EQ(Shell(fromBackdrop + Command({"--background", "-", "--effect", "3", input, piped})), 0) << err;
    EXPECT_EQ(ReadWholeFile(piped), ReadWholeFile(named));
    ASSERT_EQ(Shell(fromBackdrop + Command({"--background", "-", "--effect", "3", input, "--output-dir", out})), 0)
        << err;
    EXPECT_EQ(ReadWholeFile(out + "/in.bmp"), ReadWholeFile(named));
    EXPECT_TRUE(std::filesystem::is_empty(temporaries));
    // A message names it "-".
    EXPECT_EQ(Shell("echo nothing | " + Command({"--background", "-", input, ScratchPath("never.bmp")})), 1);
    EXPECT_EQ(err, "lumivert-cli: - " + Utf8(u8"は読み込めない画像形式です。\n"));
    const std::pair<const char*, std::string> refusals[] = {
        {"en", "- (standard input) cannot be both INPUT and --background"},
        {"ja", Utf8(u8"- (標準入力) を INPUT と --background の両方には使えません")},
    };
    for (const auto& [language, refusal] : refusals) {
        EXPECT_EQ(Shell(fromBackdrop + Command({"--lang", language, "--background", "-", "-", piped})), 2);
        EXPECT_EQ(err, "lumivert-cli: " + refusal + "\nRun with --help for more information.\n");
    }
    EXPECT_FALSE(std::filesystem::exists(ScratchPath("never.bmp")));
}

namespace {

// The program's own scratch files in folder; a sanitizer's runtime may keep its own there.
int ScratchFilesIn(const std::string& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().filename().string().rfind("lumivert-", 0) == 0;
    return count;
}

} // namespace

// Interrupted while it reads standard input: the scratch file holding it goes with the run.
TEST_F(CliConventionsTest, InterruptRemovesTheScratchFileOfStandardInput) {
    const std::string temporaries = ScratchPath("tmp");
    std::filesystem::create_directory(temporaries);
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        int feed[2];
        ASSERT_EQ(pipe(feed), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(feed[0], 0);
            close(feed[0]);
            close(feed[1]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 2);
            setenv("TMPDIR", temporaries.c_str(), 1);
            execl(LUMIVERT_CLI_PATH, LUMIVERT_CLI_PATH, "-", ScratchPath("never.bmp").c_str(), nullptr);
            _exit(127);
        }
        close(feed[0]);
        ASSERT_EQ(write(feed[1], "BM", 2), 2);
        // The run holds the pipe open and waits for the rest once its file exists.
        while (ScratchFilesIn(temporaries) == 0 && waitpid(pid, nullptr, WNOHANG) == 0) usleep(1000);
        kill(pid, signal);
        // The signal is pending before the read can see the end of its input; closing lets a
        // read go on where ThreadSanitizer deferred the signal, so its handler runs at the return.
        close(feed[1]);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(ScratchFilesIn(temporaries), 0);
    }
}

TEST_F(CliConventionsTest, SkipExistingLeavesAnExistingOutputsBytes) {
    const std::string a = Picture("a.bmp", 64, 40), b = Picture("b.bmp", 64, 40);
    const std::string out = ScratchPath("out");
    std::filesystem::create_directories(out);
    WriteWholeFile(out + "/a.bmp", {'o', 'l', 'd'});
    ASSERT_EQ(Run({a, b, "--output-dir", out, "--skip-existing"}), 0) << err;
    EXPECT_EQ(ReadWholeFile(out + "/a.bmp"), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(InfoOf(out + "/b.bmp").width, 64);
    EXPECT_EQ(err, "lumivert-cli: 1 written, 0 failed, 1 skipped\n");
    // Without it the old file is replaced; --quiet leaves only errors.
    ASSERT_EQ(Run({a, b, "--output-dir", out, "-q"}), 0) << err;
    EXPECT_EQ(InfoOf(out + "/a.bmp").width, 64);
    EXPECT_EQ(err, "");
}

TEST_F(CliConventionsTest, ConfigFileGivesTheFileOfTheSameOptions) {
    const std::string input = Picture("in.bmp", 100, 70);
    WriteWholeFile(ScratchPath("looks.ini"), [] {
        const std::string text = "# a look kept for later\n"
                                 "effect = [3, \"6:inverse\"]\n"
                                 "lightness = 620\n"
                                 "hue = 100\n"
                                 "multiply = true\n"
                                 "save-mode = internal\n";
        return std::vector<uint8_t>(text.begin(), text.end());
    }());
    ASSERT_EQ(Run({"--config", ScratchPath("looks.ini"), input, ScratchPath("config.bmp")}), 0) << err;
    ASSERT_EQ(Run({"--effect", "3", "--effect", "6:inverse", "--lightness", "620", "--hue", "100", "--multiply",
                   "--save-mode", "internal", input, ScratchPath("options.bmp")}),
              0)
        << err;
    EXPECT_EQ(ReadWholeFile(ScratchPath("config.bmp")), ReadWholeFile(ScratchPath("options.bmp")));
    // The command line overrides the file.
    ASSERT_EQ(Run({"--config", ScratchPath("looks.ini"), "--hue", "300", input, ScratchPath("other.bmp")}), 0);
    EXPECT_NE(ReadWholeFile(ScratchPath("other.bmp")), ReadWholeFile(ScratchPath("options.bmp")));
}

TEST_F(CliConventionsTest, JobsDefaultToTheProcessorsThisProcessMayUse) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one processor";
    std::vector<std::string> args;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) args.push_back(Picture(name, 64, 64));
    args.insert(args.end(), {"-v", "--output-dir", ScratchPath("out")});
    ASSERT_EQ(Shell("taskset -c 0-1 " + Command(args)), 0) << err;
    EXPECT_TRUE(err.starts_with("lumivert-cli: 3 pictures, 2 at once\n")) << err;
    ASSERT_EQ(Shell("taskset -c 0 " + Command(args)), 0) << err;
    EXPECT_TRUE(err.starts_with("lumivert-cli: 3 pictures, 1 at once\n")) << err;
}

TEST_F(CliConventionsTest, LosslessWebpKeepsEveryPixel) {
    const std::string input = Picture("in.bmp", 80, 50);
    ASSERT_EQ(Run({input, ScratchPath("out.png"), "--effect", "3"}), 0) << err;
    ASSERT_EQ(Run({input, ScratchPath("out.webp"), "--effect", "3", "--lossless"}), 0) << err;
    ASSERT_EQ(Run({input, ScratchPath("lossy.webp"), "--effect", "3"}), 0) << err;
    const DecodedPicture png = DecodeFile(ScratchPath("out.png"), 128);
    EXPECT_EQ(DecodeFile(ScratchPath("out.webp"), 128).pixels, png.pixels);
    EXPECT_NE(DecodeFile(ScratchPath("lossy.webp"), 128).pixels, png.pixels);
}

// Each failure with its message and the system's reason, in the language the locale or --lang
// chooses; the Japanese lines are the program's texts as they always were.
TEST_F(CliConventionsTest, MessagesTableInBothLanguages) {
    const std::string picture = Picture("in.bmp", 64, 64);
    const std::string folder = ScratchPath("folder.bmp");
    std::filesystem::create_directory(folder);
    const std::string fifo = ScratchPath("fifo.bmp");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string nowhere = ScratchPath("missing/out.bmp");
    struct Failure {
        std::vector<std::string> files;
        std::string japanese;
        std::string english;
    };
    const Failure failures[] = {
        {{picture, nowhere}, nowhere + Utf8(u8" の保存先のフォルダがありません。 (No such file or directory)"),
         "The folder to save " + nowhere + " in does not exist. (No such file or directory)"},
        {{folder, ScratchPath("out.bmp")}, folder + Utf8(u8" を開けません。 (Is a directory)"),
         "Cannot open " + folder + ". (Is a directory)"},
        {{fifo, ScratchPath("out.bmp")}, fifo + Utf8(u8" を開けません。 (it is a FIFO, not a regular file)"),
         "Cannot open " + fifo + ". (it is a FIFO, not a regular file)"},
    };
    struct Choice {
        const char* environment;
        std::vector<std::string> options;
        bool japanese;
    };
    const Choice choices[] = {
        {"LANG=ja_JP.UTF-8", {}, true},
        {"LANG=en_US.UTF-8", {}, false},
        {"LANG=ja_JP.UTF-8", {"--lang", "en"}, false},
        {"LANG=en_US.UTF-8", {"--lang", "ja"}, true},
        {"LANG=en_US.UTF-8 LC_ALL=ja_JP.UTF-8", {}, true},
        {"LANG=ja_JP.UTF-8 LC_MESSAGES=C", {}, false},
    };
    for (const Choice& choice : choices) {
        for (const Failure& failure : failures) {
            std::vector<std::string> args = failure.files;
            args.insert(args.end(), choice.options.begin(), choice.options.end());
            const std::string environment = std::string("env -u LC_ALL -u LC_MESSAGES ") + choice.environment + " ";
            EXPECT_EQ(Shell(environment + Command(args)), 1) << choice.environment;
            EXPECT_EQ(err, "lumivert-cli: " + (choice.japanese ? failure.japanese : failure.english) + "\n")
                << choice.environment;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(ScratchPath("out.bmp")));
}

// The effect list in the language chosen, numbered as the window's.
TEST_F(CliConventionsTest, EffectListInTheChosenLanguage) {
    ASSERT_EQ(Shell(Command({"--list-effects", "--lang", "en"}) + " >" + Quoted(ScratchPath("en.txt"))), 0);
    ASSERT_EQ(Shell(Command({"--list-effects", "--lang", "ja"}) + " >" + Quoted(ScratchPath("ja.txt"))), 0);
    const std::string english = Text(ReadWholeFile(ScratchPath("en.txt")));
    const std::string japanese = Text(ReadWholeFile(ScratchPath("ja.txt")));
    EXPECT_NE(english.find("3\tNo.3 Star\n"), std::string::npos) << english;
    EXPECT_NE(japanese.find("3\tNo'3 " + Utf8(u8"星") + "\n"), std::string::npos) << japanese;
    EXPECT_EQ(std::count(english.begin(), english.end(), '\n'), 40);
}

} // namespace
