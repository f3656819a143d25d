// What the real lumivert-cli does to the file it is told to write: the output appears whole
// or not at all, and what is not a plain writable file is never replaced.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/open_files.h"
#include "support/test_support.h"

namespace {

// Any uid but root will do; this is Debian's nobody.
constexpr uid_t nobody = 65534;

// A work size whose write lasts long enough to be caught and interrupted. Under ThreadSanitizer
// every first write to its shadow memory is a page copied with a flush on every processor: at
// 8192 a run took 43 s on a busy host and the test ran out of time, while at 4096 its write
// still lasts about a second on a quiet one, against 0.12 s from the signal to the end.
#ifdef __SANITIZE_THREAD__
const char* const longWriteSize = "4096";
#else
const char* const longWriteSize = "8192";
#endif

Bgr Gradient(int x, int y) { return Bgr{uint8_t(x), uint8_t(y), 100}; }

std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

class OutputFilesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // An ordinary user run from a root test must be able to make files here.
        chmod(scratch.c_str(), 0777);
        input = ScratchPath("in.bmp");
        WriteWholeFile(input, Make24BitBmp(40, 30, Gradient));
        errPath = ScratchPath("err.txt");
    }

    // Starts lumivert-cli with its standard error in errPath; asOrdinaryUser drops root first,
    // withoutThreads then leaves the user no further process or thread.
    pid_t Start(const std::vector<std::string>& args, bool asOrdinaryUser = false, bool withoutThreads = false) {
        std::vector<char*> argv{const_cast<char*>(LUMIVERT_CLI_PATH)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        const pid_t pid = fork();
        if (pid != 0) return pid;
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        dup2(err, 2);
        if (asOrdinaryUser && getuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
            _exit(126);
        const rlimit oneProcess{1, 1};
        if (withoutThreads && setrlimit(RLIMIT_NPROC, &oneProcess) != 0) _exit(126);
        // The leak check at exit needs a thread of its own.
        if (withoutThreads) setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }

    static int Wait(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }

    int Run(const std::vector<std::string>& args, bool asOrdinaryUser = false, bool withoutThreads = false) {
        const int status = Wait(Start(args, asOrdinaryUser, withoutThreads));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Err() const {
        const std::vector<uint8_t> bytes = ReadWholeFile(errPath);
        return std::string(bytes.begin(), bytes.end());
    }

    // The file a plain run writes, to compare the special outputs with.
    std::vector<uint8_t> Expected() {
        const std::string plain = ScratchPath("plain.bmp");
        EXPECT_EQ(Run({input, plain}), 0) << Err();
        std::vector<uint8_t> bytes = ReadWholeFile(plain);
        unlink(plain.c_str());
        return bytes;
    }

    // Names in folder besides the ones a test made itself: a left temporary file shows here.
    static std::vector<std::string> OtherNames(const std::string& folder, std::vector<std::string> known) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (std::find(known.begin(), known.end(), name) == known.end()) names.push_back(name);
        }
        return names;
    }

    std::string input, errPath;
};

TEST_F(OutputFilesTest, FifoIsWrittenInPlaceToItsReader) {
    const std::vector<uint8_t> expected = Expected();
    const std::string fifo = ScratchPath("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    // Open for reading first, without waiting for the writer, so a run that never opens the
    // pipe cannot hang the test.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const pid_t pid = Start({input, fifo});
    std::vector<uint8_t> received;
    bool running = true;
    for (;;) {
        pollfd poll_fd{reader, POLLIN, 0};
        poll(&poll_fd, 1, 50);
        uint8_t buffer[65536];
        const ssize_t n = read(reader, buffer, sizeof buffer);
        if (n > 0) {
            received.insert(received.end(), buffer, buffer + n);
            continue;
        }
        if (!running) break;
        int status;
        running = waitpid(pid, &status, WNOHANG) == 0;
        if (!running) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Err();
        }
    }
    close(reader);
    struct stat st;
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(received, expected);
    EXPECT_EQ(OtherNames(scratch, {"in.bmp", "err.txt", "pipe"}), std::vector<std::string>{});
}

TEST_F(OutputFilesTest, DevicesStayDevices) {
    // /dev/null as an ordinary user, who may write it but not replace it.
    EXPECT_EQ(Run({input, "/dev/null"}, true), 0) << Err();
    struct stat st;
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    // As root, a null device of the test's own, which an unsound run would replace.
    const std::string device = ScratchPath("null");
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) return; // not root, or no mknod
    EXPECT_EQ(Run({input, device}), 0) << Err();
    ASSERT_EQ(lstat(device.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(OtherNames(scratch, {"in.bmp", "err.txt", "null"}), std::vector<std::string>{});
}

TEST_F(OutputFilesTest, FailedWritesLeaveTheDevice) {
    // A full device of the test's own: every write to it fails, and an unsound run removes it.
    const std::string device = ScratchPath("full");
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) GTEST_SKIP() << "needs root";
    for (const char* format : {"bmp", "png", "jpeg", "tiff", "webp", "heic", "avif", "jxl"}) {
        EXPECT_EQ(Run({input, device, "--format", format}), 1) << format << ": " << Err();
        EXPECT_NE(Err().find(Utf8(u8"の書き込み中に異常が発生しました。")), std::string::npos) << format << ": " << Err();
        struct stat st;
        ASSERT_EQ(lstat(device.c_str(), &st), 0) << format;
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << format;
    }
    EXPECT_EQ(OtherNames(scratch, {"in.bmp", "err.txt", "full"}), std::vector<std::string>{});
}

TEST_F(OutputFilesTest, SymbolicLinkStaysAndItsTargetGetsTheFileWithItsPermissions) {
    const std::vector<uint8_t> expected = Expected();
    const std::string folder = ScratchPath("real");
    std::filesystem::create_directory(folder);
    const std::string target = folder + "/out.bmp";
    WriteWholeFile(target, {'o', 'l', 'd'});
    chmod(target.c_str(), 0640);
    const std::string link = ScratchPath("link.bmp");
    ASSERT_EQ(symlink("real/out.bmp", link.c_str()), 0);
    EXPECT_EQ(Run({input, link}), 0) << Err();
    struct stat st;
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadWholeFile(target), expected);
    // The replaced file's permissions stay.
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(OtherNames(scratch, {"in.bmp", "err.txt", "real", "link.bmp"}), std::vector<std::string>{});
    EXPECT_EQ(OtherNames(folder, {"out.bmp"}), std::vector<std::string>{});
}

// Threads are a help, not a need: with none to be had the run does its work on its own.
TEST_F(OutputFilesTest, RunWithoutThreadsWritesThePlainFile) {
    const std::string output = ScratchPath("alone.bmp");
    EXPECT_EQ(Run({"--effect", "1", input, output}, true, true), 0) << Err();
    const std::string plain = ScratchPath("plain1.bmp");
    EXPECT_EQ(Run({"--effect", "1", input, plain}), 0) << Err();
    EXPECT_EQ(ReadWholeFile(output), ReadWholeFile(plain));
}

TEST_F(OutputFilesTest, WriteProtectedFileStaysAsItWas) {
    const std::string output = ScratchPath("protected.bmp");
    WriteWholeFile(output, {'o', 'l', 'd'});
    chmod(output.c_str(), 0444);
    if (getuid() == 0) {
        ASSERT_EQ(chown(output.c_str(), nobody, nobody), 0);
    }
    EXPECT_EQ(Run({input, output}, true), 1);
    EXPECT_NE(Err().find(output + Utf8(u8" は書き込みが禁止されています。")), std::string::npos) << Err();
    EXPECT_EQ(ReadWholeFile(output), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(OtherNames(scratch, {"in.bmp", "err.txt", "protected.bmp"}), std::vector<std::string>{});
}

// Names up to the file-name limit of 255 bytes are written, whatever the temporary is called.
TEST_F(OutputFilesTest, LongestNamesAreWritten) {
    for (size_t length : {246u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".bmp";
        EXPECT_EQ(Run({"--save-mode", "internal", input, ScratchPath(name)}), 0) << length << Err();
        EXPECT_EQ(ReadWholeFile(ScratchPath(name)).size(), 54u + 3 * 64 * 64) << length;
        EXPECT_EQ(OtherNames(scratch, {"in.bmp", "err.txt", name}), std::vector<std::string>{});
        unlink(ScratchPath(name).c_str());
    }
}

// A large write stopped by the signal: its temporary goes, the old output stays, and the
// process ends by the signal as it would have without the handler.
TEST_F(OutputFilesTest, InterruptedWriteLeavesTheOldOutput) {
    const std::string output = ScratchPath("out.bmp");
    for (int signal_number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal_number);
        WriteWholeFile(output, {'o', 'l', 'd'});
        const pid_t pid = Start({"--size", longWriteSize, "--save-mode", "internal", input, output});
        // Signalled once the temporary holds part of the picture.
        bool writing = false;
        while (!(writing = WritingInto(pid, scratch, {"in.bmp", "err.txt", "out.bmp"})) &&
               waitpid(pid, nullptr, WNOHANG) == 0)
            usleep(1000);
        ASSERT_TRUE(writing) << "the run ended before it wrote: " << Err();
        kill(pid, signal_number);
        const int status = Wait(pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
        EXPECT_EQ(ReadWholeFile(output), (std::vector<uint8_t>{'o', 'l', 'd'}));
        EXPECT_EQ(OtherNames(scratch, {"in.bmp", "err.txt", "out.bmp"}), std::vector<std::string>{});
    }
}

// SIGKILL cannot be caught: the killed run leaves no temporary, or one whose lock ended with
// it, which the next run writing to the folder removes; a user's file named like one stays.
TEST_F(OutputFilesTest, KilledRunLeavesNothingALaterRunKeeps) {
    const std::string usersOwn = ".lumivert-" + std::to_string(getpid()) + "-0.tmp.bmp";
    WriteWholeFile(ScratchPath(usersOwn), {'u'});
    const std::vector<std::string> known{"in.bmp", "err.txt", "out.bmp", usersOwn};
    const std::string output = ScratchPath("out.bmp");
    const pid_t pid = Start({"--size", longWriteSize, "--save-mode", "internal", input, output});
    while (!WritingInto(pid, scratch, known) && waitpid(pid, nullptr, WNOHANG) == 0) usleep(1000);
    kill(pid, SIGKILL);
    Wait(pid);

    EXPECT_EQ(Run({input, output}), 0) << Err();
    EXPECT_EQ(OtherNames(scratch, known), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::exists(ScratchPath(usersOwn)));
}

// Root replacing a user's file leaves it theirs, with its permissions.
TEST_F(OutputFilesTest, ReplacedFileKeepsItsOwner) {
    if (getuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    const std::string output = ScratchPath("theirs.bmp");
    WriteWholeFile(output, {'o', 'l', 'd'});
    ASSERT_EQ(chown(output.c_str(), nobody, nobody), 0);
    ASSERT_EQ(chmod(output.c_str(), 0604), 0);
    EXPECT_EQ(Run({input, output}), 0) << Err();
    struct stat st;
    ASSERT_EQ(stat(output.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, nobody);
    EXPECT_EQ(st.st_gid, nobody);
    EXPECT_EQ(st.st_mode & 0777, 0604u);
    EXPECT_EQ(ReadWholeFile(output), Expected());
}

} // namespace
