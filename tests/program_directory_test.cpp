/*
 * Runs ParseProgramDirectory over a table of command lines and checks that it gives either the
 * program's directory, closing backslash included, or a failure with an empty directory. Each row
 * of the table becomes one test of the parameterised suite, and failures are compared by their
 * Japanese text, so the numbered messages tell the refusals apart. Two plain tests cover what the
 * table leaves out: a null command line and a directory at the size limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "window/program_directory.h"

namespace {

struct DirectoryCase {
    const char* commandLine;
    const char* directory;   // expected on success
    // Null marks a row that must succeed; the test picks its branch by this field, so directory
    // may be null only when this is set.
    const char* failureText; // expected on failure
};

class ProgramDirectoryCases : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(ProgramDirectoryCases, ParsesTheProgramPath) {
    const DirectoryCase& c = GetParam();
    const ProgramDirectoryResult result = ParseProgramDirectory(c.commandLine, 1024);
    if (c.failureText) {
        // ASSERT, not EXPECT: the next line dereferences the failure, so the test has to stop here
        // when there is none.
        ASSERT_TRUE(result.failure);
        EXPECT_STREQ(WindowTextOf(*result.failure, Language::japanese), c.failureText);
        EXPECT_TRUE(result.directory.empty());
    } else {
        EXPECT_FALSE(result.failure);
        EXPECT_EQ(result.directory, c.directory);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ProgramDirectoryCases,
    ::testing::Values(
        DirectoryCase{"\"C:\\Program Files\\Tool\\tool.exe\" picture.bmp", "C:\\Program Files\\Tool\\", nullptr},
        DirectoryCase{"C:\\Tool\\tool.exe", "C:\\Tool\\", nullptr},
        DirectoryCase{"   C:\\Tool\\tool.exe picture.bmp", "C:\\Tool\\", nullptr},
        DirectoryCase{"  \"C:\\A B\\t.exe\"", "C:\\A B\\", nullptr},
        // The argument's backslashes are not part of the path.
        DirectoryCase{"tool.exe C:\\pictures\\a.bmp", nullptr, "コマンドラインが不正です(2)"},
        DirectoryCase{"\"tool.exe\" C:\\x\\y", nullptr, "コマンドラインが不正です(2)"},
        DirectoryCase{"", nullptr, "コマンドラインがありません"},
        DirectoryCase{"\"C:\\Tool\\tool.exe", nullptr, "コマンドラインが不正です(1)"},
        DirectoryCase{"tool.exe", nullptr, "コマンドラインが不正です(2)"},
        // A backslash only as the first character is not searched.
        DirectoryCase{"\\tool.exe", nullptr, "コマンドラインが不正です(2)"},
        DirectoryCase{"\"\" x\\y", nullptr, "コマンドラインが不正です(2)"},
        DirectoryCase{"   ", nullptr, "コマンドラインが不正です(2)"},
        DirectoryCase{"\\\\server\\share\\t.exe", "\\\\server\\share\\", nullptr},
        // "表" and "ソ" end in the byte of a backslash: the exe's own name is not cut there.
        DirectoryCase{"C:\\Tool\\表示.exe", "C:\\Tool\\", nullptr},
        DirectoryCase{"\"C:\\ソフト\\表示.exe\" a.bmp", "C:\\ソフト\\", nullptr},
        DirectoryCase{"表示.exe", nullptr, "コマンドラインが不正です(2)"}));

TEST(ProgramDirectory, NullCommandLineCountsAsEmpty) {
    EXPECT_EQ(ParseProgramDirectory(nullptr, 1024).failure, WindowText::noCommandLine);
}

TEST(ProgramDirectory, DirectoryMustLeaveRoomForTheZero) {
    const std::string fits = std::string(1022, 'd') + "\\";     // 1023 characters
    const std::string tooLong = std::string(1023, 'd') + "\\";  // 1024 characters
    // The limit counts the terminating zero: 1023 characters and the zero fill 1024 exactly, while
    // one letter more needs 1025 and is refused.
    EXPECT_EQ(ParseProgramDirectory((fits + "t.exe").c_str(), 1024).directory, fits);
    const ProgramDirectoryResult result = ParseProgramDirectory((tooLong + "t.exe").c_str(), 1024);
    ASSERT_TRUE(result.failure);
    EXPECT_STREQ(WindowTextOf(*result.failure, Language::japanese), "バッファの長さが足りません");
}

} // namespace
