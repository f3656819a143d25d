// The command line's files for a table of option sets, compared by SHA-256 with the files the
// build of version 1.3.0 wrote for the same inputs and options. Any change of a bit shows here.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "shell_command.h"
#include "support/test_support.h"

namespace {

// A smooth ramp with bright spots, so glows and their colours reach most pixels.
Bgr Scene(int x, int y) {
    // The first test puts a 3 x 3 dot at each multiple of 37 across and 29 down, starting at 0,0.
    // The second adds one block of 7 x 5 pixels, x 41 to 47 and y 31 to 35, which both picture
    // sizes contain.
    const bool spot = (x % 37 < 3 && y % 29 < 3) || (x > 40 && x < 48 && y > 30 && y < 36);
    if (spot) return Bgr{250, 245, 240};
    // At the far corner of the large picture, x 299 and y 199, the values are 224, 119 and 48, so
    // the casts lose nothing. The last channel falls back to 0 whenever x + y reaches a multiple
    // of 90, which gives the ramp hard diagonal edges as well.
    return Bgr{uint8_t(x * 3 / 4), uint8_t(20 + y / 2), uint8_t((x + y) % 90)};
}

// Fits a byte for x up to 127 and y up to 200; a larger backdrop would wrap around. At 100 x 70
// the first channel runs from 200 down to 131 and the second from 0 up to 198.
Bgr Backdrop(int x, int y) { return Bgr{uint8_t(200 - y), uint8_t(x * 2), 120}; }

// The raw settings file: defaults but for preset C and strict reduction.
std::vector<uint8_t> SettingsFileBytes() {
    std::vector<uint8_t> bytes(2284, 0);
    // Writes four bytes in the byte order of the host. There is no bounds check, so the offset
    // must be 2280 or less.
    const auto put = [&bytes](size_t at, int32_t value) { std::memcpy(&bytes[at], &value, 4); };
    put(2104, 1); // additive compositing
    put(2112, 1); // strict reduction
    const int32_t presetC[7] = {300, 600, 200, -80, 0, 0, 29};
    // The presets start at 2116, seven 32-bit values or 28 bytes each, and six of them end exactly
    // at 2284. C is the third, so its values fill 2172 to 2199.
    for (int i = 0; i < 7; ++i) put(2116 + 2 * 28 + 4 * size_t(i), presetC[i]);
    return bytes;
}

struct ReferenceCase {
    const char* input; // "small" (100 x 70) or "large" (300 x 200)
    // Passed on in this order. The words "backdrop" and "settings" stand for scratch files and are
    // replaced by their paths when the command is built.
    std::vector<std::string> options;
    const char* sha256;
};

const ReferenceCase referenceCases[] = {
    {"small", {"--save-mode", "internal"},
     "170e95e4a32a0fd8d077b18f960b6ae8acd667171c3d91eb2a30591ebee4386a"},
    {"small", {"--size", "256", "--effect", "1", "--save-mode", "internal"},
     "348792eb96429b80ac5b09540773ee62b033eec581a09dd241e3fa4ec6a4efc5"},
    {"small", {"--effect", "3:inverse", "--effect", "6", "--save-mode", "internal"},
     "bdf193106e54d39f987a01ee26bbc4e5c0f291a738fa41c236faec0a81179eab"},
    {"small", {"--size", "64", "--effect", "2", "--save-mode", "trimmed"},
     "04c1c9c25d8d4f617cd5aaa3697bc267ec7fd24603e3cfa96f05529b0b46524b"},
    {"small", {"--effect", "13", "--effect", "14:inverse", "--effect", "15", "--save-mode", "internal"},
     "64ea027583440749e1ee771ecc5287b77e97d4cf836bc0ce5c0fbc8866aea62a"},
    {"large", {"--effect", "20", "--effect", "27", "--save-mode", "internal"},
     "9f923c1ae5fec15c9f82bfad43d533de184d68192f26c9d0cbd138bfb55f6493"},
    {"small", {"--background", "backdrop", "--background-level", "-120", "--effect", "10", "--save-mode", "internal"},
     "e76e1ca6ffc17ef775f4a9127acf60773ae44909d128c27d53450a78230ed18d"},
    {"small", {"--background", "backdrop", "--multiply", "--background-level", "90", "--save-mode", "internal"},
     "b781ad85356bbca0f7e2a90bbb287c945deb875c7ad0c36d6981f42dcacbc4a9"},
    {"small", {"--preset", "C", "--settings", "settings", "--save-mode", "internal"},
     "5780a1fedc567a6125b973da88138e0fac9ec138174f6676ac0c9dfcd40f2313"},
    {"small", {"--preset", "F", "--hue", "100", "--save-mode", "internal"},
     "5d816d4c01b3e11eb2c1c275add744580b0ba0501753a6e424b0e6652116d270"},
    {"small", {"--multiply", "--original-level", "120", "--effect", "4", "--save-mode", "internal"},
     "716e56cb50ba355a7eef53271e775f8d9b63e7db96a4bdc632c8854a9778ee27"},
    {"small", {"--shift", "37,-19", "--effect", "1", "--lightness", "620", "--saturation", "100", "--save-mode", "internal"},
     "f06554b455db8854569d55d17013d85f4fe1a4d1643a4a950f73db0587da642d"},
    {"large", {"--save-mode", "trimmed", "--effect", "36", "--hue", "20"},
     "8d41a8766574b99a1903da10956fab4f05aa315af2a4c8ed838f6611a040ae64"},
    {"small", {"--save-mode", "visible", "--view", "161x97"},
     "4ee2f6584d69f2103175a883836b1aea37cdcf3701d63eba781f61df4f508d5f"},
    {"small", {"--save-mode", "visible", "--view", "150x100", "--zoom", "2", "--effect", "5"},
     "2b96d5a34623927e329586d3a76c2ae99027fcce0a4f15bad4d370b077915e26"},
    {"large", {"--save-mode", "visible", "--view", "150x100", "--zoom", "-2"},
     "34184d45dd947be9bf95ca126fd2f4c4ef188c3bef615668b73cd51d7250213c"},
    {"large", {"--save-mode", "visible", "--view", "150x100", "--zoom", "-2", "--strict-reduction"},
     "a473da784a752ee75c5aec88c19a97669d2bba8fbafea549871beaf4ae9c3339"},
    {"large", {"--save-mode", "visible", "--view", "203x99", "--zoom", "-1", "--settings", "settings",
               "--shift", "5,300", "--effect", "9"},
     "2d5379d7d4dd67cd22ecea3e28bcb9ca83af2db6f2048f8473cc4a162917dffc"},
};

class CliReferenceTest : public EngineTest {};

TEST_F(CliReferenceTest, EveryOptionSetWritesTheFileOfTheEarlierBuild) {
    WriteWholeFile(ScratchPath("small"), Make24BitBmp(100, 70, Scene));
    WriteWholeFile(ScratchPath("large"), Make24BitBmp(300, 200, Scene));
    WriteWholeFile(ScratchPath("backdrop"), Make24BitBmp(100, 70, Backdrop));
    WriteWholeFile(ScratchPath("settings"), SettingsFileBytes());
    // Numbers the outputs out0.bmp, out1.bmp and so on, so no case can be judged by a file that an
    // earlier one left.
    int index = 0;
    for (const ReferenceCase& c : referenceCases) {
        const std::string output = ScratchPath("out" + std::to_string(index++) + ".bmp");
        std::string command = Quoted(LUMIVERT_CLI_PATH);
        for (const std::string& option : c.options) {
            // Compares the whole word, so the switch "--settings" stays as it is and only its
            // value "settings" becomes a path.
            const bool file = option == "backdrop" || option == "settings";
            // The command goes through a shell, so each argument is quoted on its own.
            command.append(" ").append(Quoted(file ? ScratchPath(option) : option));
        }
        command.append(" ").append(Quoted(ScratchPath(c.input))).append(" ").append(Quoted(output));
        const int status = std::system(command.c_str());
        // system() returns a wait status, not an exit code, hence the macros. A failed run ends
        // the whole test here, while a differing hash below is reported and the loop goes on to
        // the next case.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        EXPECT_EQ(Sha256Of(output), c.sha256) << command;
    }
}

} // namespace
