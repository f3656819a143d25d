// What a run's cleanup of a folder removes: only temporaries named exactly as this program
// names them whose lock is free, whatever their PID says.
#include "cli/atomic_output_leftovers.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/temporary_file.h"
#include "support/test_support.h"

namespace {

// A PID no process here has any more.
pid_t DeadPid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

std::string LeftoverName(pid_t pid, int n) { return ".lumivert-" + std::to_string(pid) + "-" + std::to_string(n) + ".tmp"; }

// A process in a PID namespace of its own (as `unshare --pid --fork` starts one) holding path
// open and locked as a live run holds its temporary. Its PID there means nothing here.
class LockerInOtherNamespace {
public:
    explicit LockerInOtherNamespace(const std::string& path) {
        // The starter tells the holder's PID, the holder that it holds the lock.
        int told[2], ready[2];
        if (pipe(told) != 0) return;
        if (pipe(ready) != 0) {
            close(told[0]);
            close(told[1]);
            return;
        }
        starter = fork();
        if (starter == 0) {
            close(told[0]);
            close(ready[0]);
            if (unshare(CLONE_NEWPID) != 0) _exit(1);
            const pid_t holder = fork();
            if (holder == 0) {
                const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
                struct flock lock {};
                lock.l_type = F_WRLCK;
                if (descriptor < 0 || fcntl(descriptor, F_OFD_SETLK, &lock) != 0) _exit(1);
                const char yes = 1;
                if (write(ready[1], &yes, 1) != 1) _exit(1);
                for (;;) pause();
            }
            // The holder's PID as this namespace sees it, for the test to end it.
            if (holder < 0 || write(told[1], &holder, sizeof holder) != sizeof holder) _exit(1);
            waitpid(holder, nullptr, 0);
            _exit(0);
        }
        close(told[1]);
        close(ready[1]);
        if (starter > 0 && read(told[0], &holder, sizeof holder) == sizeof holder) {
            char yes = 0;
            holding = read(ready[0], &yes, 1) == 1;
        }
        close(told[0]);
        close(ready[0]);
    }
    ~LockerInOtherNamespace() {
        if (holder > 0) kill(holder, SIGKILL);
        if (starter > 0) waitpid(starter, nullptr, 0);
    }
    bool Holding() const { return holding; }

private:
    pid_t starter = -1, holder = -1;
    bool holding = false;
};

using LeftoverCleanupTest = EngineTest;

TEST_F(LeftoverCleanupTest, RemovesOnlyUnlockedFilesNamedExactlyAsTemporaries) {
    const pid_t dead = DeadPid();
    const std::string folder = scratch.string() + "/";
    const std::string leftover = LeftoverName(dead, 0);
    WriteWholeFile(folder + leftover, {'x'});
    // A user's files that merely resemble the pattern.
    const std::vector<std::string> resembling = {
        LeftoverName(dead, 1) + "~", ".lumivert-" + std::to_string(dead) + ".tmp", ".lumivert-a-1.tmp",
        LeftoverName(dead, 2).substr(1), ".lumivert-" + std::to_string(dead) + "-3.TMP", ".lumivert--4.tmp",
        ".lumivert-" + std::to_string(dead) + "-5-6.tmp", LeftoverName(dead, 7) + ".bmp",
        ".lumivert-99999999999-8.tmp"};
    for (const std::string& name : resembling) WriteWholeFile(folder + name, {'u'});
    // Not plain files, though named as temporaries.
    std::filesystem::create_directory(folder + LeftoverName(dead, 9));
    WriteWholeFile(folder + "target", {'t'});
    std::filesystem::create_symlink("target", folder + LeftoverName(dead, 10));
    // A temporary this process holds, as a thread of a live run does.
    HeldFile held = noFile;
    ASSERT_EQ(CreateNamed(folder + LeftoverName(dead, 11), OutputKind{}, held), Created::yes);
    // One a run under Wine holds: its LockFileEx on a handle that only reads is a read lock
    // on one byte far past the end.
    WriteWholeFile(folder + LeftoverName(dead, 12), {'w'});
    const int wine = open((folder + LeftoverName(dead, 12)).c_str(), O_RDONLY);
    struct flock farByte {};
    farByte.l_type = F_RDLCK;
    farByte.l_start = 0x7FFFFFFFFFFFFFFE;
    farByte.l_len = 1;
    ASSERT_EQ(fcntl(wine, F_OFD_SETLK, &farByte), 0);

    RemoveLeftoverTemporaries(folder);
    CloseHeld(held);
    close(wine);

    EXPECT_FALSE(std::filesystem::exists(folder + leftover));
    for (const std::string& name : resembling) EXPECT_TRUE(std::filesystem::exists(folder + name)) << name;
    EXPECT_TRUE(std::filesystem::is_directory(folder + LeftoverName(dead, 9)));
    EXPECT_TRUE(std::filesystem::is_symlink(folder + LeftoverName(dead, 10)));
    EXPECT_TRUE(std::filesystem::exists(folder + "target"));
    EXPECT_TRUE(std::filesystem::exists(folder + LeftoverName(dead, 11)));
    EXPECT_TRUE(std::filesystem::exists(folder + LeftoverName(dead, 12)));
}

TEST_F(LeftoverCleanupTest, LiveTemporaryOfAnotherPidNamespaceStays) {
    const std::string folder = scratch.string() + "/";
    const std::string live = folder + LeftoverName(DeadPid(), 0);
    const LockerInOtherNamespace locker(live);
    if (!locker.Holding()) GTEST_SKIP() << "no PID namespace of its own can be made here";
    RemoveLeftoverTemporaries(folder);
    EXPECT_TRUE(std::filesystem::exists(live));
}

TEST(TemporaryNameTest, NamesMadeAreTemporaryNames) {
    for (const unsigned n : {0u, 7u, 4294967295u}) {
        const std::string name = TemporaryName("", n);
        EXPECT_TRUE(IsTemporaryName(name)) << name;
        EXPECT_EQ(TemporaryName("some/folder/", n), "some/folder/" + name);
    }
}

} // namespace
