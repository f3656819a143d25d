#include <cstring>

#include "window/dialog_paths.h"
#include "support/test_support.h"

namespace {

// With the first filter (BMP) a plain name becomes NAME.bmp as it always did; a name with the
// extension of a written format keeps it whatever the filter, and 16 bits only from a 16-bit
// filter of its own format.
TEST(NameForSave, KeepsAWrittenExtensionElseTakesTheFilters) {
    struct Case {
        const char* name;
        int filter;
        const char* saved;
        PictureFormat format;
        int32_t bits = 8;
    } cases[] = {
        {"", 1, ".bmp", PictureFormat::bmp},
        {"abc", 1, "abc.bmp", PictureFormat::bmp},
        {".bmp", 1, ".bmp", PictureFormat::bmp},
        {"x.BMP", 2, "x.BMP", PictureFormat::bmp},
        {"x.bmpx", 1, "x.bmpx.bmp", PictureFormat::bmp},
        {"xbmp", 1, "xbmp.bmp", PictureFormat::bmp},
        {"C:\\a\\picture", 1, "C:\\a\\picture.bmp", PictureFormat::bmp},
        {"abc", 2, "abc.png", PictureFormat::png},
        {"abc", 3, "abc.jpg", PictureFormat::jpeg},
        {"abc", 4, "abc.tif", PictureFormat::tiff},
        {"abc", 0, "abc.bmp", PictureFormat::bmp},
        {"abc", 7, "abc.bmp", PictureFormat::bmp},
        {"abc", 5, "abc.png", PictureFormat::png, 16},
        {"abc", 6, "abc.tif", PictureFormat::tiff, 16},
        {"x.tiff", 6, "x.tiff", PictureFormat::tiff, 16},
        {"x.png", 6, "x.png", PictureFormat::png},
        {"x.bmp", 5, "x.bmp", PictureFormat::bmp},
        {"x.PNG", 1, "x.PNG", PictureFormat::png},
        {"x.jpeg", 4, "x.jpeg", PictureFormat::jpeg},
        {"x.Tiff", 1, "x.Tiff", PictureFormat::tiff},
        {"x.txt", 3, "x.txt.jpg", PictureFormat::jpeg},
        {"x.gif", 2, "x.gif.png", PictureFormat::png},
        {"C:\\a.png\\picture", 1, "C:\\a.png\\picture.bmp", PictureFormat::bmp},
    };
    for (const Case& c : cases) {
        const SaveName saved = NameForSave(c.name, c.filter);
        EXPECT_EQ(saved.name, c.saved) << c.name << " with filter " << c.filter;
        EXPECT_EQ(saved.format, c.format) << c.name << " with filter " << c.filter;
        EXPECT_EQ(saved.bitsPerChannel, c.bits) << c.name << " with filter " << c.filter;
    }
}

class RememberDirectoryTest : public EngineTest {
protected:
    char field[directoryFieldBytes] = "C:\\before\\";
    std::string Remembered(const std::string& path) {
        RememberDirectory(field, path);
        return DialogDirectory(field);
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
        // CP932 has no "é" nor Hangul: the field keeps its last storable value.
        {"C:\\café\\sky.bmp", "C:\\before\\"},
        {"C:\\사진\\sky.bmp", "C:\\before\\"},
        {"C:\\写真🌟\\sky.bmp", "C:\\before\\"},
    };
    for (const auto& [path, expected] : cases) {
        std::strcpy(field, "C:\\before\\");
        EXPECT_EQ(Remembered(path), expected) << path;
    }
}

// The field holds the CP932 bytes parameter.ini has always held.
TEST_F(RememberDirectoryTest, StoresTheDirectoryInCodePage932) {
    RememberDirectory(field, "C:\\表\\ソ.bmp");
    EXPECT_EQ(DirectoryText(field), "C:\\\x95\x5C\\");
}

TEST_F(RememberDirectoryTest, ShorterDirectoryEndsAtItsZeroAndTooLongOneIsNotKept) {
    // 3 + (size - 5) + 1 gives size - 1 characters, which with the closing zero fill the field
    // exactly.
    const std::string longest = "C:\\" + std::string(directoryFieldBytes - 5, 'a') + "\\";
    ASSERT_EQ(longest.size(), directoryFieldBytes - 1);
    EXPECT_EQ(Remembered(longest + "sky.bmp"), longest);
    EXPECT_EQ(field[directoryFieldBytes - 1], 0);
    EXPECT_EQ(Remembered("C:\\x\\sky.bmp"), "C:\\x\\");
    // Only the text and its zero are written; the rest of the longer directory stays.
    EXPECT_EQ(field[5], 0);
    // The short directory takes indexes 0 to 4 and its zero index 5, so the old text is compared
    // from index 6 up to the last byte before the final zero.
    EXPECT_EQ(std::string(field + 6, directoryFieldBytes - 7), longest.substr(6, directoryFieldBytes - 7));

    // One character more than the longest: the text alone would fill the field and leave no room
    // for its zero.
    const std::string tooLong = "C:\\" + std::string(directoryFieldBytes - 4, 'a') + "\\";
    EXPECT_EQ(Remembered(tooLong + "sky.bmp"), "C:\\x\\");
}

} // namespace
