// A batch's output folder that cannot be made: the message gives the reason of the first
// folder that could not be made, not of the deeper ones that then lack a parent.
#include "cli/output_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "support/test_support.h"

namespace {

using OutputFolderTest = EngineTest;

// The reason mkdir gives for path now.
std::string MkdirReason(const std::string& path) {
    if (mkdir(path.c_str(), 0777) == 0) {
        rmdir(path.c_str());
        return "made";
    }
    return std::strerror(errno);
}

TEST_F(OutputFolderTest, RefusalGivesTheReasonOfTheFirstFolderNotMade) {
    const std::string file = ScratchPath("picture.bmp");
    WriteWholeFile(file, {'B', 'M'});
    struct Case {
        std::string refused; // the first folder not made
        std::string deeper;
    };
    // /sys takes no new folder, whatever the user.
    const Case cases[] = {{file + "/sub", file + "/sub/deeper"}, {"/sys/lumivert-test", "/sys/lumivert-test/a/b"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deeper);
        const std::string reason = MkdirReason(c.refused);
        if (reason == "made") continue;
        EXPECT_EQ(MakeOutputFolder(c.deeper), "cannot make the output folder " + c.deeper + ": " + reason);
        EXPECT_NE(reason, std::strerror(ENOENT));
    }
    EXPECT_EQ(MakeOutputFolder(ScratchPath("new/deeper")), "");
    EXPECT_TRUE(std::filesystem::is_directory(ScratchPath("new/deeper")));
}

} // namespace
