// The real lumivert-cli over many pictures at once.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "support/open_files.h"
#include "support/test_support.h"

// POSIX leaves this declaration to the program; it is passed on so that the child inherits this
// process's environment.
extern char** environ;

namespace {

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

Bgr Patch(int x, int y) {
    // A bright 10 x 10 square on a gradient. The casts wrap, so x = 256 in the 300-wide picture
    // starts again at 0.
    const bool bright = x >= 20 && x < 30 && y >= 20 && y < 30;
    return bright ? Bgr{250, 240, 230} : Bgr{uint8_t(x), 10, uint8_t(2 * y)};
}
Bgr Gradient(int x, int y) { return Bgr{uint8_t(x + y), uint8_t(3 * x), uint8_t(255 - y)}; }

class BatchCliTest : public EngineTest {
protected:
    // Starts lumivert-cli with standard output and error going to files.
    pid_t Start(const std::vector<std::string>& args) {
        // argv[0] is the program itself. posix_spawn wants char* though it does not change the
        // strings, hence the casts; the pointers stay valid because args outlives the call.
        std::vector<char*> argv{const_cast<char*>(LUMIVERT_CLI_PATH)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // Both files have fixed names and are truncated on opening, so one child must be finished
        // before the next is started.
        posix_spawn_file_actions_addopen(&files, 1, ScratchPath("stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, ScratchPath("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        // EXPECT, because an ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(posix_spawn(&pid, LUMIVERT_CLI_PATH, &files, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        return pid;
    }

    // The raw wait status; standard error is left in err.
    int Finish(pid_t pid) {
        int status = -1;
        // The files are complete only once the child has ended, so the wait comes before the
        // reading.
        waitpid(pid, &status, 0);
        err = Text(ReadWholeFile(ScratchPath("stderr.txt")));
        // Messages belong on standard error; a run that prints anything to standard output fails
        // its test.
        EXPECT_EQ(Text(ReadWholeFile(ScratchPath("stdout.txt"))), "");
        std::filesystem::remove(ScratchPath("stdout.txt"));
        std::filesystem::remove(ScratchPath("stderr.txt"));
        return status;
    }

    int Run(const std::vector<std::string>& args) {
        const int status = Finish(Start(args));
        // -1 stands for an end by a signal, which no exit code can equal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // What the single form writes for the input.
    std::vector<uint8_t> SingleRun(std::vector<std::string> args, const std::string& input) {
        // The name ends in .bmp even when the options ask for PNG, so --format, not the extension,
        // has to decide. Running this replaces err, so tests look at err beforehand.
        const std::string output = ScratchPath("single.bmp");
        args.push_back(input);
        args.push_back(output);
        EXPECT_EQ(Run(args), 0) << err;
        std::vector<uint8_t> file = ReadWholeFile(output);
        std::filesystem::remove(output);
        return file;
    }

    std::vector<std::string> Names(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified. Everything in the folder is listed, so a leftover
        // temporary file makes a comparison fail.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string Picture(const std::string& name, int w, int h, Bgr (*colour)(int, int) = Patch) {
        const std::string path = ScratchPath(name);
        WriteWholeFile(path, Make24BitBmp(w, h, colour));
        return path;
    }

    std::string err;
};

// Different sizes and a random kind ("No'20 氷"): each picture starts from a fresh run's state.
TEST_F(BatchCliTest, EachPictureGivesTheFileOfASingleRun) {
    const std::vector<std::string> options = {"--effect", "20", "--effect", "3:inverse", "--lightness", "700"};
    const std::vector<std::string> inputs = {Picture("a.bmp", 100, 50), Picture("b.bmp", 64, 64, Gradient),
                                             Picture("c.bmp", 300, 200)};
    const std::string out = ScratchPath("out");
    std::vector<std::string> args = options;
    args.insert(args.end(), inputs.begin(), inputs.end());
    args.insert(args.end(), {"--output-dir", out, "--jobs", "3"});
    EXPECT_EQ(Run(args), 0);
    EXPECT_EQ(err, "lumivert-cli: 3 written, 0 failed\n");
    EXPECT_EQ(Names(out), (std::vector<std::string>{"a.bmp", "b.bmp", "c.bmp"}));
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
        EXPECT_EQ(ReadWholeFile(out + "/" + name), SingleRun(options, ScratchPath(name))) << name;
}

// --format gives every output its extension and format; inputs of any format mix.
TEST_F(BatchCliTest, FormatChoosesTheOutputsExtension) {
    const std::string png = ScratchPath("b.png");
    ASSERT_EQ(Run({Picture("b-source.bmp", 64, 64, Gradient), png}), 0) << err;
    const std::vector<std::string> options = {"--effect", "3", "--format", "png"};
    const std::string out = ScratchPath("out");
    std::vector<std::string> args = options;
    args.insert(args.end(), {Picture("a.bmp", 100, 50), png, "--output-dir", out});
    EXPECT_EQ(Run(args), 0) << err;
    EXPECT_EQ(Names(out), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(ReadWholeFile(out + "/a.png"), SingleRun(options, ScratchPath("a.bmp")));
    EXPECT_EQ(ReadWholeFile(out + "/b.png"), SingleRun(options, png));
    // A PNG file has P as its second byte, a BMP file M; at() throws if the file is too short.
    EXPECT_EQ(ReadWholeFile(out + "/a.png").at(1), 'P');
}

TEST_F(BatchCliTest, FailuresInTheMiddleAreNamedAndTheOthersWritten) {
    const std::string damaged = ScratchPath("damaged.bmp");
    // 60 bytes are enough for a BMP header, but they do not begin with BM.
    WriteWholeFile(damaged, std::vector<uint8_t>(60, 'x'));
    const std::string out = ScratchPath("out");
    // A folder where c's output should go cannot be replaced by a file.
    std::filesystem::create_directories(out + "/c.bmp");
    const int status = Run({Picture("a.bmp", 64, 64), damaged, Picture("b.bmp", 64, 64),
                            Picture("c.bmp", 64, 64), Picture("d.bmp", 80, 64), "--output-dir", out,
                            "--jobs", "2", "--save-mode", "internal"});
    EXPECT_EQ(status, 1);
    // Searched for, not compared whole, since with two jobs the order of the failure messages is
    // not fixed.
    EXPECT_NE(err.find("lumivert-cli: " + damaged + Utf8(u8" は読み込めない画像形式です。\n")),
              std::string::npos) << err;
    EXPECT_NE(err.find(out + "/c.bmp"), std::string::npos) << err;
    EXPECT_TRUE(err.ends_with("lumivert-cli: 3 written, 2 failed\n")) << err;
    // No temporary file is left, and c's folder is untouched.
    EXPECT_EQ(Names(out), (std::vector<std::string>{"a.bmp", "b.bmp", "c.bmp", "d.bmp"}));
    EXPECT_TRUE(std::filesystem::is_empty(out + "/c.bmp"));
    // Internal mode writes the whole square; for an 80 x 64 picture its side is 128, so 54 + 49152
    // bytes. d follows both failures in the list.
    EXPECT_EQ(ReadWholeFile(out + "/d.bmp").size(), 54u + 128 * 128 * 3);
}

// A FIFO or /dev/zero among the inputs once stalled the whole run.
TEST_F(BatchCliTest, SpecialFilesAmongTheInputsAreRefusedAndTheOthersWritten) {
    const std::string folder = ScratchPath("folder"), fifo = ScratchPath("fifo"), out = ScratchPath("out");
    std::filesystem::create_directory(folder);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    // Opening a FIFO that nobody writes to would block, and /dev/zero has no end, so both have to
    // be refused without reading them.
    const int status = Run({Picture("a.bmp", 64, 64), fifo, folder, "/dev/zero", Picture("b.bmp", 64, 64),
                            "--output-dir", out, "--jobs", "2"});
    EXPECT_EQ(status, 1);
    for (const std::string& refused : {fifo, folder, std::string("/dev/zero")})
        EXPECT_NE(err.find("lumivert-cli: " + refused + Utf8(u8" を開けません。")), std::string::npos) << err;
    EXPECT_TRUE(err.ends_with("lumivert-cli: 2 written, 3 failed\n")) << err;
    EXPECT_EQ(Names(out), (std::vector<std::string>{"a.bmp", "b.bmp"}));
}

TEST_F(BatchCliTest, ClashesAreRefusedBeforeAnyWork) {
    std::filesystem::create_directories(ScratchPath("x"));
    std::filesystem::create_directories(ScratchPath("y"));
    const std::string first = Picture("x/a.bmp", 64, 64), second = Picture("y/a.bmp", 64, 64);
    const std::string folder = ScratchPath("new/folder");
    // Status 2 is for a command line refused as a whole, 1 for failures during the run.
    EXPECT_EQ(Run({first, second, "--output-dir", folder}), 2);
    EXPECT_EQ(err, "lumivert-cli: " + first + " and " + second + " would both be written to " + folder + "/a.bmp\n");
    // Even the parent folder is absent, so the clash was found before the output folder was made.
    EXPECT_FALSE(std::filesystem::exists(ScratchPath("new")));

    const std::vector<uint8_t> before = ReadWholeFile(first);
    // Both inputs map to x/a.bmp, which is itself one of the inputs. The message about replacing
    // an input is the one expected.
    EXPECT_EQ(Run({second, first, "--effect", "3", "--output-dir", ScratchPath("x")}), 2);
    EXPECT_NE(err.find("would replace the input " + first), std::string::npos) << err;
    EXPECT_EQ(ReadWholeFile(first), before);
}

TEST_F(BatchCliTest, MissingFolderIsMadeAndVerboseAndTimingsNameEachPicture) {
    const std::string a = Picture("a.bmp", 64, 64), b = Picture("b.bmp", 64, 64);
    const std::string out = ScratchPath("made/deeper");
    // One job fixes the order of the lines, so err can be compared whole.
    EXPECT_EQ(Run({"--verbose", a, b, "--output-dir", out, "--jobs", "1"}), 0);
    EXPECT_EQ(err, "lumivert-cli: 1/2 " + a + " -> " + out + "/a.bmp\n" + "lumivert-cli: 2/2 " + b + " -> " + out +
                       "/b.bmp\nlumivert-cli: 2 written, 0 failed\n");
    EXPECT_EQ(Names(out), (std::vector<std::string>{"a.bmp", "b.bmp"}));

    // --timings: each picture's stages, named by the picture.
    EXPECT_EQ(Run({"--timings", a, b, "--output-dir", out}), 0);
    for (const std::string& input : {a, b})
        EXPECT_NE(err.find("lumivert-cli: " + input + ": time of "), std::string::npos) << err;

    // a is a file, so no folder can be made beneath it.
    EXPECT_EQ(Run({a, "--output-dir", a + "/sub"}), 1);
    EXPECT_NE(err.find("cannot make the output folder " + a + "/sub"), std::string::npos) << err;
}

// On a terminal the bar is drawn in place and gives way to the summary.
TEST_F(BatchCliTest, OnATerminalABarGivesWayToTheSummary) {
    // The test holds the controlling side of a pseudo-terminal; grantpt and unlockpt must run
    // before the other side can be opened. O_NOCTTY keeps it from becoming the test's own
    // controlling terminal.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    winsize size{};
    size.ws_col = 50;
    size.ws_row = 20;
    ASSERT_EQ(ioctl(terminal, TIOCSWINSZ, &size), 0);
    const std::string side = ptsname(terminal);
    const std::vector<std::string> args = {LUMIVERT_CLI_PATH, Picture("a.bmp", 64, 64), Picture("b.bmp", 64, 64),
                                           "--output-dir", ScratchPath("out")};
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Only the child opens this side. If the test held it open too, the read loop below would not
    // end when the child exits.
    posix_spawn_file_actions_addopen(&files, 2, side.c_str(), O_RDWR | O_NOCTTY, 0);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, LUMIVERT_CLI_PATH, &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    // Read until the program has gone and with it the terminal's other side.
    std::string shown;
    char buffer[4096];
    // The loop ends when read returns 0 or, as on Linux, an error once the other side is closed.
    // Reading comes before waitpid, or a child facing a full terminal buffer could block for good.
    for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;) shown.append(buffer, size_t(got));
    close(terminal);
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;

    // 50 columns: a bar of 12 cells; the bar is wiped with spaces before the summary line.
    EXPECT_NE(shown.find("\r[............] 0/2 "), std::string::npos) << shown;
    EXPECT_NE(shown.find("\r[############] 2/2 "), std::string::npos) << shown;
    // 49 spaces wipe the line but stay one short of the 50 columns, so the cursor does not wrap.
    // The terminal turns the final newline into a carriage return and a newline.
    EXPECT_TRUE(shown.ends_with("\r" + std::string(49, ' ') + "\rlumivert-cli: 2 written, 0 failed\r\n")) << shown;
}

// Interrupted in the middle, while a picture is being written if the timing allows: each
// output is whole or absent, and no temporary file stays.
TEST_F(BatchCliTest, InterruptLeavesNoTemporaryFile) {
    const std::vector<std::string> options = {"--size", "2048", "--effect", "3"};
    const std::string picture = Picture("picture.bmp", 64, 64);
    const std::vector<uint8_t> whole = SingleRun(options, picture);
    constexpr int count = 40;
    std::vector<std::string> inputs;
    for (int k = 0; k < count; ++k) {
        // All inputs are copies of one picture, so every output must equal the single run's file.
        inputs.push_back(ScratchPath(std::to_string(k) + ".bmp"));
        std::filesystem::copy_file(picture, inputs.back());
    }
    for (const int signal : {SIGINT, SIGTERM}) {
        const std::string out = ScratchPath("out-" + std::to_string(signal));
        std::vector<std::string> args = options;
        args.insert(args.end(), inputs.begin(), inputs.end());
        args.insert(args.end(), {"--output-dir", out, "--jobs", "2"});
        const pid_t pid = Start(args);
        const auto running = [pid] {
            siginfo_t ended{};
            // WNOWAIT leaves the ended child unreaped, so Finish can still collect its status and
            // kill cannot hit a reused pid. With WNOHANG, a child still running shows as success
            // with si_pid 0, which is why ended starts zeroed.
            return waitid(P_PID, id_t(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == 0;
        };
        while (!WritingInto(pid, out, {}) && running()) std::this_thread::yield();
        kill(pid, signal);
        const int status = Finish(pid);
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
        const std::vector<std::string> names = Names(out);
        // Fewer files than inputs proves the signal arrived before the batch was done.
        EXPECT_LT(names.size(), size_t(count));
        for (const std::string& name : names) {
            // Final names such as 17.bmp have a single dot; any other name is taken for a
            // temporary file.
            EXPECT_TRUE(name.ends_with(".bmp") && name.find('.') == name.rfind('.')) << name;
            EXPECT_EQ(ReadWholeFile(out + "/" + name), whole) << name;
        }
    }
}

} // namespace
