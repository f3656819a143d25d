#include <cstring>

#include "image/dialog_paths.h"
#include "support/test_support.h"

namespace {

TEST(WithBmpExtension, AppendsUnlessTheNameEndsInBmp) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ".bmp"},           {"abc", "abc.bmp"},           {".bmp", ".bmp"},
        {"x.bmp", "x.bmp"},     {"x.BMP", "x.BMP"},           {"x.bMp", "x.bMp"},
        {"x.bmpx", "x.bmpx.bmp"}, {"x.txt", "x.txt.bmp"},     {"xbmp", "xbmp.bmp"},
        {"C:\\a\\picture", "C:\\a\\picture.bmp"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(WithBmpExtension(name), expected) << name;
}

class RememberDirectoryTest : public EngineTest {
protected:
    char field[directoryFieldBytes] = "C:\\before\\";
    std::string Remembered(const std::string& path) {
        RememberDirectory(field, path);
        return DirectoryText(field);
    }
};

TEST_F(RememberDirectoryTest, KeepsThePathUpToItsLastBackslash) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\pictures\\sky.bmp", "C:\\pictures\\"},
        {"C:\\pictures\\", "C:\\pictures\\"},
        {"sky.bmp", "C:\\before\\"},
        {"\\sky.bmp", "C:\\before\\"},
        {"", "C:\\before\\"},
        // "表" and "ソ" end in the byte of a backslash.
        {"C:\\dir\\表.bmp", "C:\\dir\\"},
        {"C:\\表\\sky.bmp", "C:\\表\\"},
        {"D:\\ソ", "D:\\"},
    };
    for (const auto& [path, expected] : cases) {
        std::strcpy(field, "C:\\before\\");
        EXPECT_EQ(Remembered(path), expected) << path;
    }
}

TEST_F(RememberDirectoryTest, ShorterDirectoryEndsAtItsZeroAndTooLongOneIsNotKept) {
    const std::string longest = "C:\\" + std::string(directoryFieldBytes - 5, 'a') + "\\";
    ASSERT_EQ(longest.size(), directoryFieldBytes - 1);
    EXPECT_EQ(Remembered(longest + "sky.bmp"), longest);
    EXPECT_EQ(field[directoryFieldBytes - 1], 0);
    EXPECT_EQ(Remembered("C:\\x\\sky.bmp"), "C:\\x\\");
    // Only the text and its zero are written; the rest of the longer directory stays.
    EXPECT_EQ(field[5], 0);
    EXPECT_EQ(std::string(field + 6, directoryFieldBytes - 7), longest.substr(6, directoryFieldBytes - 7));

    const std::string tooLong = "C:\\" + std::string(directoryFieldBytes - 4, 'a') + "\\";
    EXPECT_EQ(Remembered(tooLong + "sky.bmp"), "C:\\x\\");
}

} // namespace
