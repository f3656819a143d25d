/*
 * Exercises the settings file through LoadSettings, ReadSettingsFile and WriteSettingsFile,
 * checking the bytes on disk and the messages recorded by the test fixture. The file has one fixed
 * size, 2284 bytes: two directory fields of 1024 bytes, then 59 four-byte integers. For a file of
 * another size LoadSettings reports an error and writes the defaults in its place, while a proper
 * file must come back out byte for byte, including what lies behind a directory's zero.
 */
#include <cstring>
#include <iterator>

#include "window/dialog_paths.h"
#include "window/window_settings.h"
#include "support/test_support.h"

namespace {

int32_t IntAt(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t v;
    // Copied, because a byte offset in the file need not suit an int32_t pointer; the value is
    // read in the machine's own byte order.
    std::memcpy(&v, &bytes[offset], 4);
    return v;
}

class SettingsTest : public EngineTest {
protected:
    void UseScratchAsProgramDirectory() {
        const std::string dir = scratch.string() + "/";
        std::memcpy(state.programDirectory, dir.data(), dir.size());
    }
};

TEST_F(SettingsTest, FirstStartWritesDefaultsAfterNotFound) {
    UseScratchAsProgramDirectory();
    const std::string path = ScratchPath("parameter.ini");
    LoadSettings(state);
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0].caption, "Not Found");
    EXPECT_EQ(ui.events[0].text, path);

    const auto bytes = ReadWholeFile(path);
    ASSERT_EQ(bytes.size(), 2284u);
    for (size_t i = 0; i < 2048; ++i) ASSERT_EQ(bytes[i], 0) << i;
    // Every field after the directories, in file order; presets A to F are kinds, not list
    // positions.
    const int32_t expected[] = {
        0, 0, 600, 400, 180, 64, 80, 20, 20, 22, 3, 3, 20, 20, 1, 0, 0,
        369, 699, 350, 0, 0, 1, 0,       // A
        79, 951, 470, 0, 0, 1, 5,        // B
        349, 719, 360, 0, 0, 1, 35,      // C
        199, 299, 0, 0, 0, 1, 15,        // D
        289, 229, 380, 0, 0, 1, 11,      // E
        199, 489, 30, -255, 0, 0, 32,    // F
    };
    // 59 integers of 4 bytes are 236, and 2048 + 236 = 2284: a value added to or left out of the
    // table fails to compile.
    static_assert(2048 + sizeof expected == 2284);
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(IntAt(bytes, 2048 + 4 * i), expected[i]) << "offset " << 2048 + 4 * i;
    // The original level of preset F, the 56th integer: 2048 + 4 * 55 = 2268. As -255 is
    // 0xFFFFFF01, this pins the low byte first in the file.
    EXPECT_EQ(bytes[2268], 0x01);
    EXPECT_EQ(bytes[2269], 0xFF);
    EXPECT_EQ(bytes[2270], 0xFF);
    EXPECT_EQ(bytes[2271], 0xFF);
}

TEST_F(SettingsTest, FileOfAnyOtherSizeIsDataErrorAndRewritten) {
    UseScratchAsProgramDirectory();
    const std::string path = ScratchPath("parameter.ini");
    for (const size_t size : {size_t(0), size_t(2283), size_t(2285), size_t(3000)}) {
        SCOPED_TRACE(size);
        ResetUi();
        // Filled with 7, so bytes of the old file left in place would differ from the defaults
        // checked below.
        WriteWholeFile(path, std::vector<uint8_t>(size, 7));
        LoadSettings(state);
        ASSERT_EQ(ui.events.size(), 1u);
        EXPECT_EQ(ui.events[0].caption, "Data Error");
        const auto bytes = ReadWholeFile(path);
        ASSERT_EQ(bytes.size(), 2284u);
        EXPECT_EQ(bytes[0], 0);
        EXPECT_EQ(IntAt(bytes, 2064), 180);
    }
}

TEST_F(SettingsTest, UnwritableFileIsWriteError) {
    const std::string path = ScratchPath("missing-folder/parameter.ini");
    EXPECT_EQ(WriteSettingsFile(state, path.c_str()), 0);
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0].caption, "Write Error");
}

TEST_F(SettingsTest, FullDiskIsDiskQuotaError) {
    // The device opens for writing but fails writes for lack of space, which parts this case from
    // the Write Error above.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(WriteSettingsFile(state, "/dev/full"), 0);
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0].caption, "Disk Quota Error");
}

TEST_F(SettingsTest, DirectoryFieldWithoutZeroStaysInsideItsBytes) {
    std::memset(settings.lastOpenDirectory, 'a', sizeof settings.lastOpenDirectory);
    // An overrun of the first field into this one would show up as 'b' in the text.
    std::memset(settings.lastSaveDirectory, 'b', sizeof settings.lastSaveDirectory);
    EXPECT_EQ(DirectoryText(settings.lastOpenDirectory), std::string(1024, 'a'));
}

TEST_F(SettingsTest, BytesAfterTheZeroOfADirectoryAreKept) {
    const std::string path = ScratchPath("kept.ini");
    std::strcpy(settings.lastOpenDirectory, "C:\\long\\folder\\");
    // The zero replaces the l of "long", so the text ends after the first backslash, while the o
    // behind it has to survive the round trip.
    settings.lastOpenDirectory[3] = 0;
    ASSERT_EQ(WriteSettingsFile(state, path.c_str()), 1);
    settings = DefaultSettings();
    ASSERT_EQ(ReadSettingsFile(state, path.c_str()), 1);
    EXPECT_EQ(DirectoryText(settings.lastOpenDirectory), "C:\\");
    EXPECT_EQ(settings.lastOpenDirectory[4], 'o');
}

// Written by the window program when its texts were CP932 bytes: "C:\写真\表\" and
// "D:\保存\ソフト\" (表 and ソ end in the byte of a backslash), effect 7.
const std::string japaneseDirectories = LUMIVERT_TEST_FIXTURES "parameter-japanese-directories.ini";

TEST_F(SettingsTest, AnEarlierFileIsReadAndWrittenBackByteForByte) {
    ASSERT_EQ(ReadSettingsFile(state, japaneseDirectories.c_str()), 1);
    EXPECT_EQ(DialogDirectory(settings.lastOpenDirectory), "C:\\写真\\表\\");
    EXPECT_EQ(DialogDirectory(settings.lastSaveDirectory), "D:\\保存\\ソフト\\");
    // The same directory chosen again, and one CP932 cannot spell, change nothing.
    RememberDirectory(settings.lastOpenDirectory, "C:\\写真\\表\\night.bmp");
    RememberDirectory(settings.lastSaveDirectory, "D:\\café_사진_🌟\\out.png");
    const std::string path = ScratchPath("parameter.ini");
    ASSERT_EQ(WriteSettingsFile(state, path.c_str()), 1);
    EXPECT_EQ(ReadWholeFile(path), ReadWholeFile(japaneseDirectories));
}

} // namespace
